// The printer object and its text device on real PDF output, read back with pdftotext.
#include "platform/print/printer.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "core/errors.h"
#include "platform/print/printer_text.h"
#include "tests/platform/print/fake_printers.h"
#include "tests/platform/print/pdf_reader.h"
#include "tests/platform/text/scoped_code_page.h"
#include "tests/support/qt_test_support.h"

namespace kestal {
namespace {

using test::PdfLines;
using Pages = std::vector<std::vector<std::string>>;

// Turns a thrown Error into its message, so that tests can compare texts; an empty string means
// nothing was thrown. Exceptions of other types pass through and fail the test.
std::string ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const Error& error) {
    return error.what();
  }
  return "";
}

// Sized in pixels, as for a screen. At 96 dots per inch, 13 pixels are 9.75 points.
QFont ScreenFont() {
  QFont font("System");
  font.setPixelSize(13);
  return font;
}

// The application is set up once for the suite, before any fixture member is constructed.
// `printer_` is built from `printers_`, so it must stay declared after it.
class PrinterTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { testing::TestApplication(); }

  std::string Pdf(const std::string& name) const {
    return dir_.filePath(name.c_str()).toStdString();
  }

  // Prints the lines as the Print command does, to a PDF file; returns its path.
  std::string Print(const std::vector<std::string>& lines, int copies = 1, bool collate = true) {
    // Every call writes to this same file, so a result has to be read before the next Print.
    const std::string path = Pdf("out.pdf");
    QPrinter& settings = printer_.Setup();
    settings.setOutputFileName(QString::fromStdString(path));
    settings.setCopyCount(copies);
    settings.setCollateCopies(collate);
    PrinterText text(printer_);
    // Rewrite starts the job, and from then until Close a call to Setup throws. All settings must
    // therefore be made above.
    text.Rewrite();
    printer_.SetFont(ScreenFont());
    for (const std::string& line : lines) text.WriteLn(line);
    text.Close();
    return path;
  }

  QTemporaryDir dir_;
  // The default is not the first name, so the two cannot be confused.
  FakePrinters printers_{{"Office", "Lab"}, "Lab"};
  Printer printer_{printers_};
};

// A setup that cannot print says why, and no job starts.
TEST_F(PrinterTest, SetupThatCannotPrintSaysWhy) {
  // The first case fails in Setup itself. The other two change the settings after Setup has
  // returned, so their errors come from BeginDoc.
  const struct {
    const char* name;
    std::vector<std::string> installed;
    std::function<void(Printer&)> action;
    std::string message;
  } cases[] = {
      {"no printer installed",
       {},
       [](Printer& printer) { printer.Setup(); },
       "There is no default printer currently selected"},
      {"the chosen printer is not installed",
       {"Office", "Lab"},
       [](Printer& printer) {
         printer.Setup().setPrinterName("Gone");
         printer.BeginDoc();
       },
       "Printer selected is not valid"},
      {"the file cannot be created",
       {"Office", "Lab"},
       [](Printer& printer) {
         printer.Setup().setOutputFileName("/no-such-folder/out.pdf");
         printer.BeginDoc();
       },
       "Cannot create file /no-such-folder/out.pdf"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The last name serves as the default; the test for empty is needed because back() on an empty
    // vector is undefined.
    FakePrinters installed(c.installed, c.installed.empty() ? "" : c.installed.back());
    Printer printer(installed);
    EXPECT_EQ(ErrorOf([&] { c.action(printer); }), c.message);
    EXPECT_FALSE(printer.Printing());
  }
}

TEST_F(PrinterTest, OneJobAtATime) {
  printer_.Setup().setOutputFileName(QString::fromStdString(Pdf("a.pdf")));
  PrinterText text(printer_);
  text.Rewrite();
  EXPECT_EQ(ErrorOf([&] { printer_.Setup(); }), "Printing in progress");
  EXPECT_EQ(ErrorOf([&] { printer_.BeginDoc(); }), "Printing in progress");
  text.Close();
  EXPECT_EQ(ErrorOf([&] { printer_.Setup(); }), "");
}

TEST_F(PrinterTest, MultiPageDocumentWithTabsAndFormFeed) {
  // The tab reads back as a blank, the empty line is dropped by PdfLines, and the form feed splits
  // its line across two pages.
  std::vector<std::string> lines = {"Name\tValue", "", "first\fsecond"};
  for (int i = 0; i < 150; ++i) lines.push_back("line " + std::to_string(i));
  const std::string path = Print(lines);

  // Lines per page by the page-break rule, from the metrics of the font on this printer.
  const int advance = printer_.Metrics().height + 2;
  // For a page height of 1050 and an advance of 100, (1050 - 200) / 100 + 1 gives 9 lines, as the
  // integer division drops the rest.
  const int perPage = (printer_.PageHeight() - 2 * advance) / advance + 1;
  Pages expected = {{"Name Value", "first"}, {"second"}};
  for (int i = 0; i < 150; ++i) {
    // "second" already stands on page two and counts as one of its lines.
    if (expected.back().size() == static_cast<std::size_t>(perPage)) expected.emplace_back();
    expected.back().push_back("line " + std::to_string(i));
  }
  // The form feed accounts for only two pages, so four or more prove that full pages break as
  // well.
  ASSERT_GE(expected.size(), 4u);
  EXPECT_EQ(PdfLines(path), expected);
}

TEST_F(PrinterTest, TextStartsTopLeftOfPrintableAreaAndTabsToStops) {
  const std::string path = Print({"Name\tValue"});
  const auto words = test::PdfWords(path);
  ASSERT_EQ(words.size(), 2u);
  const QRectF area = printer_.Setup().pageRect(QPrinter::Point);
  // Metrics are in device pixels and pdftotext reports points; at 1200 dots per inch a pixel is
  // 0.06 points.
  const double pointsPerPixel = 72.0 / printer_.Setup().resolution();
  EXPECT_NEAR(words[0].x, area.left(), 1.0);
  EXPECT_NEAR(words[0].y, area.top(), 3.0);
  // "Name" is narrower than eight average characters, so the tab goes to the first stop.
  EXPECT_NEAR(words[1].x - words[0].x, 8 * printer_.Metrics().averageCharWidth * pointsPerPixel,
              0.5);
}

// The same euro sign is byte 80 at first and 88 under code page 1251.
TEST_F(PrinterTest, BytesPrintInTheDocumentsCodePage) {
  EXPECT_EQ(PdfLines(Print({"\x80 caf\xE9 \x93quoted\x94"})), Pages({{"€ café “quoted”"}}));
  const ScopedCodePage cyrillic(1251);
  EXPECT_EQ(PdfLines(Print({"\x88 \xEA\xE0\xF4\xE5 \x93\xC1\x94"})), Pages({{"€ кафе “Б”"}}));
}

// No WriteLn runs between Rewrite and Close here.
TEST_F(PrinterTest, EmptyDocumentStillMakesAJob) {
  EXPECT_EQ(PdfLines(Print({})), Pages({{}}));
}

// Print leaves the name alone, so it is the job that drops it.
TEST_F(PrinterTest, JobHasNoDocumentName) {
  printer_.Setup().setDocName("Report");
  EXPECT_EQ(test::PdfTitle(Print({"a"})), "");
}

// Collated copies repeat the whole document, the others repeat page by page.
TEST_F(PrinterTest, CopiesCollatedOrNot) {
  EXPECT_EQ(PdfLines(Print({"one\ftwo"}, 2, true)), Pages({{"one"}, {"two"}, {"one"}, {"two"}}));
  EXPECT_EQ(PdfLines(Print({"one\ftwo"}, 2, false)), Pages({{"one"}, {"one"}, {"two"}, {"two"}}));
}

TEST_F(PrinterTest, EventLoopRunsBetweenPages) {
  bool ran = false;
  std::string second;
  // The test runs no events itself, so this timer can fire only inside Print. The callback catches
  // the error through ErrorOf, keeping the exception out of Qt's event loop.
  QTimer::singleShot(0, [&] {
    ran = printer_.Printing();
    second = ErrorOf([&] { printer_.Setup(); });
  });
  Print({"a\fb\fc"});
  EXPECT_TRUE(ran);
  EXPECT_EQ(second, "Printing in progress");
}

// The same size given in pixels and in points must yield equal heights on the printer.
TEST_F(PrinterTest, ScreenFontKeepsItsSizeOnPaper) {
  printer_.SetFont(ScreenFont());
  const int fromPixels = printer_.Metrics().height;
  QFont points("System");
  points.setPointSizeF(13 * 72.0 / 96);
  printer_.SetFont(points);
  EXPECT_EQ(fromPixels, printer_.Metrics().height);
  // Integer arithmetic gives 162, then 145: a height taken as 13 device pixels would fall far
  // below.
  EXPECT_GT(fromPixels, 13 * 1200 / 96 * 9 / 10);
}

}  // namespace
}  // namespace kestal
