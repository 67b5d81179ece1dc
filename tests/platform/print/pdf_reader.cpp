// pdftotext runs as a program with its arguments, its output read whole.
#include "tests/platform/print/pdf_reader.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <stdexcept>

namespace kestal::test {

namespace {

// Reads PDF files back for the print tests by running pdftotext and pdfinfo and parsing what they
// print. Every reader goes through Run, which throws if the program can't start, takes over 30
// seconds or exits with an error. The results are lines by page, words with their positions, or
// the title.
QString Run(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(30000) || process.exitCode() != 0) {
    throw std::runtime_error(program.toStdString() + " failed on " +
                             arguments.join(' ').toStdString());
  }
  return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

std::vector<std::vector<std::string>> PdfLines(const std::string& path) {
  QStringList pages = Run("pdftotext", {"-layout", QString::fromStdString(path), "-"}).split('\f');
  // Each page ends with a form feed, so two pages split into three pieces.
  pages.removeLast();  // the text after the last page's form feed
  std::vector<std::vector<std::string>> result;
  for (const QString& page : pages) {
    std::vector<std::string> lines;
    for (const QString& line : page.split('\n')) {
      // Runs of spaces from the layout shrink to one and blank lines are dropped; a blank page
      // stays as an empty list.
      const QString text = line.simplified();
      if (!text.isEmpty()) lines.push_back(text.toStdString());
    }
    result.push_back(lines);
  }
  return result;
}

std::vector<PdfWord> PdfWords(const std::string& path) {
  const QString html = Run("pdftotext", {"-bbox", QString::fromStdString(path), "-"});
  static const QRegularExpression tag(
      R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)"[^>]*>([^<]*)</word>)re");
  std::vector<PdfWord> words;
  // The first page tag raises this to 0, so pages count from 0.
  int page = -1;
  for (auto it = tag.globalMatch(html); it.hasNext();) {
    const auto match = it.next();
    if (match.captured(0) == "<page ") {
      ++page;
      continue;
    }
    words.push_back({page, match.captured(1).toDouble(), match.captured(2).toDouble(),
                     match.captured(3).toStdString()});
  }
  return words;
}

std::string PdfTitle(const std::string& path) {
  static const QRegularExpression title(R"(^Title: *(.*)$)", QRegularExpression::MultilineOption);
  // Without a title line nothing is captured and the result is empty.
  return title.match(Run("pdfinfo", {QString::fromStdString(path)})).captured(1).toStdString();
}

}  // namespace kestal::test
