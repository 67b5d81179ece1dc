// A print job prints the whole document whatever part of it the printer was told to print: Qt
// draws every page, and the job asks the spooler for no page range and no odd or even pages.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <string>
#include <vector>

#include "platform/print/printer.h"
#include "platform/print/printer_text.h"
#include "tests/platform/print/fake_printers.h"
#include "tests/platform/print/pdf_reader.h"
#include "tests/support/qt_test_support.h"

namespace kestal {
namespace {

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

}  // namespace
}  // namespace kestal
