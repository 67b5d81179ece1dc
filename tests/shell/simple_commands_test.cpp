// The single-step commands: Wordwrap, the window arrangements, Minimize All, the clipboard and
// the external programs.
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMdiArea>
#include <QToolButton>
#include <cstdlib>

#include "platform/text/text_control.h"
#include "tests/shell/shell_fixture.h"

namespace kestal::testing {
namespace {

using ::testing::ElementsAre;

class SimpleCommandsTest : public ShellTest {
 protected:
  void SetUp() override { ShowMain(); }

  void Wordwrap() {
    form->Item("Wordwrap1")->trigger();
    Settle();
  }
};

// The check mark is one for the program: B takes the opposite of the mark A left.
TEST_F(SimpleCommandsTest, WordwrapFollowsTheOneCheckMarkAcrossWindows) {
  TMDIChild& a = NewDocument();
  Type(a, "text");
  Wordwrap();
  EXPECT_TRUE(a.Memo1->WordWrap());
  EXPECT_TRUE(form->Item("Wordwrap1")->isChecked());
  EXPECT_TRUE(a.Memo1->Modified());
  EXPECT_EQ(Text(a), "text");

  // The mark is on now, yet a new document starts unwrapped: the mark is not applied when a window
  // opens.
  TMDIChild& b = NewDocument();
  EXPECT_FALSE(b.Memo1->WordWrap());
  // This turns the mark from on to off and gives B that value, which it already had. A keeps its
  // wrap because the command reaches only the active window.
  Wordwrap();
  EXPECT_FALSE(b.Memo1->WordWrap());
  EXPECT_FALSE(form->Item("Wordwrap1")->isChecked());
  EXPECT_TRUE(a.Memo1->WordWrap());
}

// Horizontal tiling: up to three windows lie one above the other across the whole client area.
class TileTest : public SimpleCommandsTest, public ::testing::WithParamInterface<int> {};

TEST_P(TileTest, WindowsLieOneAboveTheOtherAcrossTheWidth) {
  const int count = GetParam();
  for (int i = 0; i < count; ++i) NewDocument();
  form->WindowTileItemClick();
  const QRect area = form->ClientArea()->viewport()->rect();
  std::vector<int> tops;
  for (const TMDIChild* child : form->Children()) {
    EXPECT_EQ(child->geometry().left(), 0);
    EXPECT_EQ(child->width(), area.width());
    // The division drops the remainder: an area 500 high with three windows gives heights of 166
    // and tops at 0, 166 and 332, leaving two rows of pixels uncovered at the bottom.
    EXPECT_EQ(child->height(), area.height() / count);
    tops.push_back(child->geometry().top());
  }
  // Which window gets which row is left open, so the tops are sorted before they are compared with
  // the expected steps.
  std::sort(tops.begin(), tops.end());
  for (int i = 0; i < count; ++i) EXPECT_EQ(tops[i], i * (area.height() / count));
}

// Two and three are the counts that stack; four windows already form a grid, which the next test
// covers.
INSTANTIATE_TEST_SUITE_P(Counts, TileTest, ::testing::Values(2, 3));

TEST_F(SimpleCommandsTest, TileOfFourWindowsIsAGrid) {
  for (int i = 0; i < 4; ++i) NewDocument();
  form->WindowTileItemClick();
  const QRect area = form->ClientArea()->viewport()->rect();
  for (const TMDIChild* child : form->Children()) {
    // Each window takes a quarter, with halves rounded down: an area of 801 by 601 gives 400 by
    // 300, and the columns start at 0 and 400.
    EXPECT_EQ(child->size(), QSize(area.width() / 2, area.height() / 2));
    EXPECT_TRUE(child->geometry().left() == 0 || child->geometry().left() == area.width() / 2);
  }
}

TEST_F(SimpleCommandsTest, MinimizeAllStartsWithTheLeastRecentlyFocused) {
  TMDIChild& a = NewDocument();
  TMDIChild& b = NewDocument();
  TMDIChild& c = NewDocument();
  // Creation left the focus order A, B, C. Activating A again makes it B, C, A from least to most
  // recent, which is the order expected below and differs from the order of creation.
  form->ClientArea()->setActiveSubWindow(&a);
  Settle();
  std::vector<std::string> minimized;
  // The connections end with this object. It is declared after the vector and so destroyed before
  // it, while the windows live on until the fixture goes and could otherwise still call a lambda
  // that refers to a dead vector.
  QObject watching;
  for (TMDIChild* child : {&a, &b, &c})
    QObject::connect(child, &QMdiSubWindow::windowStateChanged, &watching,
                     [&minimized, child](Qt::WindowStates before, Qt::WindowStates now) {
                       // The signal also comes for other changes, such as a window becoming
                       // active, so only the step from not minimized to minimized is recorded,
                       // once for each window.
                       if (!(before & Qt::WindowMinimized) && (now & Qt::WindowMinimized))
                         minimized.push_back(child->Caption());
                     });
  form->WindowMinimizeItemClick();
  Settle();
  EXPECT_THAT(minimized, ElementsAre("No name 2", "No name 3", "No name 1"));
  for (const TMDIChild* child : form->Children()) EXPECT_TRUE(child->isMinimized());

  // The minimized windows must end up along the lower edge. Both sides use QRect::bottom(), which
  // is top + height - 1, so the values compare directly.
  form->WindowArrangeItemClick();
  const int bottom = form->ClientArea()->viewport()->rect().bottom();
  for (const TMDIChild* child : form->Children()) EXPECT_EQ(child->geometry().bottom(), bottom);
}

TEST_F(SimpleCommandsTest, CopyAndPasteGoThroughTheClipboard) {
  TMDIChild& a = NewDocument();
  Type(a, "shared");
  form->Item("Markeraallt1")->trigger();
  form->Item("CopyItem")->trigger();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "shared");
  TMDIChild& b = NewDocument();
  // The new window B is the active one, so the button pastes there and not into A, where the text
  // was copied.
  form->Button("PasteBtn")->click();
  EXPECT_EQ(Text(b), "shared");
  form->Button("SpeedButton11")->click();
  EXPECT_EQ(Text(b), "");
}

TEST_F(SimpleCommandsTest, DocumentCommandsWithoutADocumentDoNothing) {
  // ShowMain opens no document, so each handler meets a main window without an active child. They
  // are called directly because a disabled action ignores trigger(), and the handler itself would
  // then go untested.
  for (auto handler :
       {&TMainForm::FileCloseItemClick, &TMainForm::ngra1Click, &TMainForm::CutItemClick,
        &TMainForm::PasteItemClick, &TMainForm::Markeraallt1Click, &TMainForm::WindowTileItemClick,
        &TMainForm::WindowMinimizeItemClick})
    (form.get()->*handler)();
  EXPECT_TRUE(dialogs.Shown().empty());
}

// With nothing on PATH neither program is found.
TEST_F(SimpleCommandsTest, ExternalProgramsThatCannotBeFoundAreReported) {
  // The value is copied because setenv may invalidate the pointer that getenv returned.
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", "", 1);
  // One acknowledgement is queued for each of the two messages, before the clicks that raise them.
  dialogs.AcknowledgeMessage();
  dialogs.AcknowledgeMessage();
  form->Button("SpeedButton5")->click();
  form->Button("SpeedButton6")->click();
  // PATH is put back before the ASSERT, which leaves the test at once on failure and would pass
  // the empty PATH on to later tests.
  setenv("PATH", path.c_str(), 1);
  ASSERT_EQ(dialogs.Shown().size(), 2u);
  EXPECT_EQ(dialogs.Shown()[0].title, "Kestal Notepad ");
  EXPECT_EQ(dialogs.Shown()[0].text, "Culd not find c:\\windows\\explorer.exe");
  EXPECT_EQ(dialogs.Shown()[1].text, "Could not find c:\\windows\\control.exe");
}

}  // namespace
}  // namespace kestal::testing
