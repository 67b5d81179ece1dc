// The Print command through the scripted print dialog, on PDF output read back with pdftotext.
#include <QAction>
#include <QMdiArea>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <map>

#include "platform/text/text_control.h"
#include "tests/platform/print/fake_printers.h"
#include "tests/platform/print/pdf_reader.h"
#include "tests/shell/shell_fixture.h"

namespace kestal::testing {
namespace {

using Pages = std::vector<std::vector<std::string>>;

// Replaces the main window made by ShellTest with one that uses the fake printers. Each test
// queues its dialog answers before Print(), then reads the resulting PDF back as pages of lines.
class PrintCommandTest : public ShellTest {
 protected:
  PrintCommandTest() {
    // Built in the constructor's body, when the member printers already exists. The new window
    // also needs the about box set again.
    form = std::make_unique<TMainForm>(app, printers);
    form->SetAboutBox(*about);
  }
  // Members of this class are destroyed before those of ShellTest, which owns form. Without the
  // reset the window would outlive the printers it refers to.
  ~PrintCommandTest() override { form.reset(); }
  void SetUp() override { ShowMain(); }

  // Writes the bytes to a file and opens it, so line ends, tabs and form feeds come from a real
  // file. The reference lasts only as long as the window.
  TMDIChild& Document(const std::string& name, const std::string& bytes) {
    TMDIChild& child = form->OpenChild(false, dir.Write(name, bytes));
    Settle();
    return child;
  }
  void Activate(TMDIChild& child) {
    form->ClientArea()->setActiveSubWindow(&child);
    Settle();
  }
  // Ctrl+P as the menu runs it; returns when the command has ended.
  void Print() { form->Item("Skrivaut1")->trigger(); }

  FakePrinters printers{{"Office"}};
  // Just a path: the file appears when a job writes it, which lets the cancel test check that it
  // does not exist.
  const std::string pdf = dir.File("out.pdf");
};

TEST_F(PrintCommandTest, PrintsTheLinesInTheDocumentsFont) {
  TMDIChild& child = Document("a.txt", "one\r\n\r\nthree\tfour\r\nfive\r\n");
  QFont big = child.Memo1->font();
  big.setPixelSize(40);
  child.Memo1->setFont(big);
  dialogs.PrintToPdf(pdf);
  Print();
  // The blank line does not show up in the extracted lines, and the tab reads back as a space; the
  // positions below check the blank line instead.
  EXPECT_EQ(test::PdfLines(pdf), Pages({{"one", "three four", "five"}}));

  // A line with text advances 2 pixels more than the blank one; 40 screen pixels are 30 points.
  std::map<std::string, double> top;
  // Keyed by the word, which works because the four words differ.
  for (const test::PdfWord& word : test::PdfWords(pdf)) top[word.text] = word.y;
  ASSERT_EQ(top.size(), 4u);
  const double textLine = top["five"] - top["three"];
  // From "one" to "three" is one text line plus one blank line, or twice a text line less 2
  // pixels. At 1200 dots per inch that is 2 * 72 / 1200 = 0.12 points, more than the tolerance of
  // 0.05, so a missing difference would be noticed.
  EXPECT_NEAR(top["three"] - top["one"], 2 * textLine - 2 * 72.0 / 1200, 0.05);
  EXPECT_GT(textLine, 30.0);
  EXPECT_LT(textLine, 45.0);
}

TEST_F(PrintCommandTest, CtrlPShowsTheDialogAndCancelledItPrintsNothing) {
  Document("a.txt", "one\r\n");
  dialogs.CancelPrint();
  QTest::keyClick(form.get(), Qt::Key_P, Qt::ControlModifier);
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_EQ(dialogs.Last().kind, DialogKind::Print);
  EXPECT_FALSE(std::filesystem::exists(pdf));
}

TEST_F(PrintCommandTest, MissingPrinterIsReportedBeforeTheDialog) {
  Document("a.txt", "one\r\n");
  printers.names.clear();
  dialogs.AcknowledgeError();
  Print();
  // A single dialog, and that one an error, means the print dialog was not opened.
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_EQ(dialogs.Last().kind, DialogKind::Error);
  EXPECT_EQ(dialogs.Last().title, "Kestal Notepad ");
  EXPECT_EQ(dialogs.Last().text, "There is no default printer currently selected.");
}

TEST_F(PrintCommandTest, SecondPrintDuringAJobFails) {
  Document("a.txt", "one\r\n\ftwo\r\n\fthree\r\n");
  dialogs.PrintToPdf(pdf);
  dialogs.AcknowledgeError();
  // The zero timer fires when events are next processed, which happens inside the outer Print(),
  // so the inner call meets a job under way. The outer job must still print all three pages, each
  // started by a form feed after the first.
  QTimer::singleShot(0, form.get(), [this] { Print(); });
  Print();
  ASSERT_EQ(dialogs.Shown().size(), 2u);
  EXPECT_EQ(dialogs.Last().text, "Printing in progress.");
  EXPECT_EQ(test::PdfLines(pdf), Pages({{"one"}, {"two"}, {"three"}}));
}

TEST_F(PrintCommandTest, SwitchingDocumentsDuringAJobDoesNotChangeWhatPrints) {
  TMDIChild& printed = Document("a.txt", "one\r\n\ftwo\r\n\fthree\r\n");
  TMDIChild& other = Document("b.txt", "other\r\n");
  // Opening the second document made it the active one, so the one to be printed is activated
  // again.
  Activate(printed);
  bool switched = false;
  QTimer::singleShot(0, form.get(), [&] {
    form->ClientArea()->setActiveSubWindow(&other);
    switched = form->ActiveChild() == &other;
  });
  dialogs.PrintToPdf(pdf);
  Print();
  // Read straight after Print(), with no events run in between, so it proves that the switch
  // happened during the command.
  EXPECT_TRUE(switched);
  EXPECT_EQ(test::PdfLines(pdf), Pages({{"one"}, {"two"}, {"three"}}));
}

TEST_F(PrintCommandTest, ClosingThePrintedWindowEndsTheJob) {
  TMDIChild& printed = Document("a.txt", "one\r\n\ftwo\r\n\fthree\r\n");
  TMDIChild& other = Document("b.txt", "other\r\n");
  Activate(printed);
  QTimer::singleShot(0, form.get(), [&] { printed.close(); });
  dialogs.PrintToPdf(pdf);
  Print();
  const Pages pages = test::PdfLines(pdf);
  ASSERT_FALSE(pages.empty());
  const Pages all = {{"one"}, {"two"}, {"three"}};
  // How many pages get out depends on when the close arrives, so any leading part of the document
  // passes: "one" alone or "one", "two", but not "two" alone.
  EXPECT_TRUE(std::equal(pages.begin(), pages.end(), all.begin(), all.begin() + pages.size()));

  Settle();
  ASSERT_EQ(form->ActiveChild(), &other);
  const std::string next = dir.File("next.pdf");
  dialogs.PrintToPdf(next);
  Print();
  // A second job prints normally, so the ended one has not left the program in its printing state.
  EXPECT_EQ(test::PdfLines(next), Pages({{"other"}}));
}

}  // namespace
}  // namespace kestal::testing
