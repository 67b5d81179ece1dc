// A print job prints the whole document whatever part of it the printer was told to print: Qt
// draws every page, and the job asks the spooler for no page range and no odd or even pages.
#include <gtest/gtest.h>

#include <QPrintEngine>
#include <QTemporaryDir>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/print/printer.h"
#include "platform/print/printer_list.h"
#include "platform/print/printer_text.h"
#include "tests/platform/print/fake_printers.h"
#include "tests/platform/print/pdf_reader.h"
#include "tests/support/qt_test_support.h"

namespace kestal {
namespace {

using namespace std::chrono_literals;

TEST(WholeDocumentTest, APartAskedForPrintsEveryPageToAFile) {
  testing::TestApplication();
  QTemporaryDir dir;
  FakePrinters printers({"Office"}, "Office");
  Printer printer(printers);
  QPrinter& settings = printer.Setup();
  const std::string path = dir.filePath("job.pdf").toStdString();
  settings.setOutputFileName(QString::fromStdString(path));
  settings.setPrintRange(QPrinter::PageRange);
  settings.setFromTo(2, 3);

  PrinterText text(printer);
  text.Rewrite();
  for (int i = 0; i < 300; ++i) text.WriteLn("line " + std::to_string(i));
  text.Close();

  EXPECT_EQ(settings.printRange(), QPrinter::AllPages);
  EXPECT_EQ(settings.fromPage(), 0);
  const auto pages = test::PdfLines(path);
  ASSERT_GT(pages.size(), 3u);  // more than the pages asked for
  EXPECT_EQ(pages.front().front(), "line 0");
  EXPECT_EQ(pages.back().back(), "line 299");
}

// The print engine's CUPS job options, name and value by turns.
constexpr auto kCupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// The job files a CUPS spool folder holds for the jobs it was given: their attributes.
std::string SpooledJobAttributes(const std::filesystem::path& spool) {
  std::string attributes;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(spool, error)) {
    if (!entry.path().filename().string().starts_with('c')) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    attributes.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return attributes;
}

// On a queue the spooler prints what the job's options name: the job names no part. This needs a
// printer and its spool folder (tests/support/with_printer.sh sets up a queue of its own).
TEST(WholeDocumentTest, AJobSentToAQueueAsksForNoPartOfTheDocument) {
  testing::TestApplication();
  const char* spool = std::getenv("KESTAL_CUPS_SPOOL");
  if (!spool) GTEST_SKIP() << "no print queue of the tests' own";
  const InstalledPrinters installed;
  ASSERT_FALSE(installed.Names().empty()) << "the tests' print queue is not installed";
  Printer printer(installed);
  QPrinter& settings = printer.Setup();
  ASSERT_EQ(settings.outputFormat(), QPrinter::NativeFormat);
  settings.setPrintRange(QPrinter::PageRange);
  settings.setFromTo(2, 3);
  // job-priority marks that the job's own options reach the spooler.
  settings.printEngine()->setProperty(
      kCupsOptions, QStringList{"page-ranges", "2-3", "job-priority", "42", "page-set", "odd"});
  PrinterText text(printer);
  text.Rewrite();
  for (int i = 0; i < 300; ++i) text.WriteLn("line " + std::to_string(i));
  text.Close();

  ASSERT_TRUE(testing::RunEventsUntil(
      [&] { return SpooledJobAttributes(spool).find("job-priority") != std::string::npos; }, 30s))
      << "the job never reached the queue";
  const std::string attributes = SpooledJobAttributes(spool);
  EXPECT_EQ(attributes.find("page-ranges"), std::string::npos);
  EXPECT_EQ(attributes.find("page-set"), std::string::npos);
}

}  // namespace
}  // namespace kestal
