// The menu bar and the speed panel: layout from the tables, hints and tooltips, shortcuts, the
// enabling of the document commands and the window list.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>
#include <set>
#include <string_view>
#include <vector>

#include "platform/text/text_control.h"
#include "shell/clock_text.h"
#include "shell/component_rows.h"
#include "shell/status_bar.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/scoped_env.h"

namespace kestal::testing {
namespace {

using ::testing::ElementsAre;

// The window is not shown by the fixture. Tests that send mouse or key events, or measure the
// shown window, call ShowMain() first; those that only read captions and fixed positions do
// without it.
class MenusTest : public ShellTest {
 protected:
  // The document commands follow enabled; every other item, menu and button stays enabled.
  void ExpectDocumentCommands(bool enabled) {
    // Holds string views so that names are compared by content; a set of char pointers would
    // compare addresses, and equal names from two tables could miss each other.
    const std::set<std::string_view> commands(DocumentCommandNames().begin(),
                                              DocumentCommandNames().end());
    std::vector<const char*> components;
    for (const MenuRow& row : MainMenuRows()) {
      // Separator rows have the caption "-" and no command that could be enabled, so they are left
      // out.
      if (std::string_view(row.caption) != "-") components.push_back(row.name);
    }
    for (const ButtonRow& row : SpeedPanelRows()) components.push_back(row.name);
    for (const char* name : components) {
      // A name outside the set expects true whatever enabled is; a name in the set expects enabled
      // itself. With enabled false, a document command gives false || false, so it must be
      // disabled.
      EXPECT_EQ(form->ComponentEnabled(name), !commands.contains(name) || enabled) << name;
    }
  }
};

TEST_F(MenusTest, MenuBarHoldsTheMenusInOrderWithSeparators) {
  QStringList titles;
  for (QAction* action : form->menuBar()->actions()) titles << action->text();
  EXPECT_EQ(titles, QStringList({"&File", "&Edit", "&Window", "&Help"}));
  QStringList file;
  // Separators are written as "-" so that the comparison covers the grouping of the items as well
  // as their order.
  for (QAction* action : form->Menu("File1")->actions())
    file << (action->isSeparator() ? QStringLiteral("-") : action->text());
  EXPECT_EQ(file, QStringList({"&New", "&Open", "&Close", "-", "&Save", "Save &as...", "-",
                               "S&ystem files", "-", "&Print", "-", "E&xit"}));
  EXPECT_EQ(form->Item("Markeraallt1")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_M));
  EXPECT_EQ(form->Item("Kodifiera1")->shortcut(), QKeySequence(Qt::Key_F9));
  EXPECT_FALSE(form->Item("Wordwrap1")->isChecked());
}

TEST_F(MenusTest, SpeedButtonsSitInOneRowAndTakeNoFocus) {
  // Left edges of a sample of the buttons, in pixels within the speed panel.
  const std::pair<const char*, int> positions[] = {{"SpeedButton3", 8},
                                                   {"OpenBtn", 55},
                                                   {"SpeedButton4", 112},
                                                   {"SpeedButton8", 248},
                                                   {"ExitBtn", 472}};
  for (const auto& [name, x] : positions) {
    const QToolButton* button = form->Button(name);
    ASSERT_NE(button, nullptr) << name;
    // Top 2 and height 25 put the lower edge at 27, inside the panel's height of 30 checked below.
    EXPECT_EQ(button->geometry(), QRect(x, 2, 25, 25)) << name;
    // A button without a focus policy leaves the keyboard focus where it was when clicked, for
    // instance in the document's text.
    EXPECT_EQ(button->focusPolicy(), Qt::NoFocus) << name;
  }
  EXPECT_EQ(form->Button("OpenBtn")->iconSize(), QSize(20, 20));
  EXPECT_EQ(form->Button("SpeedButton3")->iconSize(), QSize(16, 16));
  EXPECT_EQ(form->findChild<QWidget*>("SpeedPanel")->height(), 30);
}

// Follows the long hint from a button and then from a menu item into panel 0 of the status bar,
// and checks that it goes away again.
TEST_F(MenusTest, ToolTipIsTheShortHintAndTheHintPanelShowsTheLongOne) {
  ShowMain();
  QToolButton* open = form->Button("OpenBtn");
  EXPECT_EQ(open->toolTip(), "Open");
  QTest::mouseMove(open);
  Settle();
  EXPECT_EQ(form->StatusBarWidget()->PanelText(0), "Open a document from the disk");
  EXPECT_EQ(app.Hint(), "Open a document from the disk");
  EXPECT_EQ(form->Button("SpeedButton9")->toolTip(), "Search again");
  EXPECT_EQ(form->Button("SpeedButton9")->statusTip(), "Search again  in the document...");

  QMenu* file = form->Menu("File1");
  QTest::mouseClick(form->menuBar(), Qt::LeftButton, {},
                    form->menuBar()->actionGeometry(file->menuAction()).center());
  // The popup must be on screen before the mouse is moved to an item in it, so events run until it
  // is visible.
  ASSERT_TRUE(RunEventsUntil([&] { return file->isVisible(); }));
  QTest::mouseMove(file, file->actionGeometry(form->Item("Systemfiler1")).center());
  Settle();
  EXPECT_EQ(form->StatusBarWidget()->PanelText(0),
            "Open autoexec.bat,config.sys,win.ini and system.ini");
  file->hide();
  // Passing over the button first puts a hint up again; moving on to the client area, which has
  // none, must then clear the panel.
  QTest::mouseMove(open);
  QTest::mouseMove(form->ClientArea());
  Settle();
  EXPECT_EQ(form->StatusBarWidget()->PanelText(0), "");
}

// A disabled item is highlighted under the mouse as any other and its hint shows; choosing it
// does nothing.
TEST_F(MenusTest, DisabledMenuItemsShowTheirHintsToo) {
  ShowMain();
  QMenu* file = form->Menu("File1");
  QTest::mouseClick(form->menuBar(), Qt::LeftButton, {},
                    form->menuBar()->actionGeometry(file->menuAction()).center());
  ASSERT_TRUE(RunEventsUntil([&] { return file->isVisible(); }));
  QAction* close = form->Item("FileCloseItem");
  // No document is open yet, so Close is disabled; the rest of the test depends on that.
  ASSERT_FALSE(close->isEnabled());
  QTest::mouseMove(file, file->actionGeometry(close).center());
  Settle();
  // The highlight is checked apart from the hint, because Return below acts on the highlighted
  // item.
  EXPECT_EQ(file->activeAction(), close);
  EXPECT_EQ(form->StatusBarWidget()->PanelText(0), "Close the active document");
  QTest::keyClick(file, Qt::Key_Return);
  Settle();
  EXPECT_TRUE(Captions().empty());
  file->hide();
}

// Goes through zero, one, two, one and zero documents. Closing the second of two must leave the
// commands enabled; only closing the last one disables them.
TEST_F(MenusTest, DocumentCommandsFollowTheNumberOfDocumentWindows) {
  ShowMain();
  ExpectDocumentCommands(false);
  TMDIChild& first = NewDocument();
  ExpectDocumentCommands(true);
  TMDIChild& second = NewDocument();
  second.close();
  Settle();
  ExpectDocumentCommands(true);
  first.close();
  Settle();
  ExpectDocumentCommands(false);
}

// Each shortcut of this table reaches its handler when pressed in the main window.
TEST_F(MenusTest, ShortcutsReachTheirHandlers) {
  ShowMain();
  // Keys go to the main window, not to the text control, so they have to arrive as shortcuts of
  // the window.
  QTest::keyClick(form.get(), Qt::Key_F2);
  Settle();
  ASSERT_EQ(Captions(), std::vector<std::string>{"No name 1"});
  TMDIChild& child = *form->ActiveChild();
  Type(child, "hello");
  QTest::keyClick(form.get(), Qt::Key_M, Qt::ControlModifier);
  EXPECT_EQ(child.Memo1->SelLength(), 5);
  QTest::keyClick(form.get(), Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(Text(child), "");
  // Two pastes and one undo: "hellohello" goes back to "hello", not to an empty text, so each
  // paste is an undo step of its own.
  QTest::keyClick(form.get(), Qt::Key_V, Qt::ControlModifier);
  QTest::keyClick(form.get(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Text(child), "hellohello");
  QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Text(child), "hello");
  QTest::keyClick(form.get(), Qt::Key_F2);
  Settle();
  EXPECT_EQ(Captions().size(), 2u);
  // The answer is queued before the key press because the dialog opens and is answered while
  // keyClick() runs; the next check reads it without a Settle().
  dialogs.CancelSaveFile();
  QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(dialogs.Last().kind, DialogKind::SaveFile);
  {
    // No drive C under this prefix: the first system file fails to open.
    ScopedEnv prefix("WINEPREFIX", dir.Path().string());
    dialogs.AcknowledgeError();
    QTest::keyClick(form.get(), Qt::Key_F4);
    Settle();
    EXPECT_EQ(dialogs.Last().text, "Cannot open file c:\\windows\\system.ini.");
  }
  QTest::keyClick(form.get(), Qt::Key_F1);
  ASSERT_NE(form->Help().Window(), nullptr);
  EXPECT_TRUE(form->Help().Window()->isVisible());
}

TEST_F(MenusTest, WindowMenuListsTheDocumentsNumberedWithTheActiveOneChecked) {
  ShowMain();
  NewDocument();
  TMDIChild& second = NewDocument();
  QMenu* menu = form->Menu("Window1");
  // The document entries are brought up to date when the menu is about to show; emitting the
  // signal does that without opening a popup.
  emit menu->aboutToShow();
  QStringList entries;
  QAction* checked = nullptr;
  for (QAction* action : menu->actions()) {
    entries << (action->isSeparator() ? QStringLiteral("-") : action->text());
    if (action->isChecked()) checked = action;
  }
  EXPECT_EQ(entries, QStringList({"&Cascade", "&Side by side", "&Arrange icons", "Minimize &All",
                                  "-", "&1 No name 1", "&2 No name 2"}));
  ASSERT_NE(checked, nullptr);
  EXPECT_EQ(checked->text(), "&2 No name 2");
  // Indexes 0 to 3 are the fixed items and 4 is the separator, so 5 is "&1 No name 1". Triggering
  // it must take the activation away from the second document.
  menu->actions()[5]->trigger();
  Settle();
  EXPECT_NE(form->ActiveChild(), &second);
  emit menu->aboutToShow();
  // Four fixed items, a separator and two documents make 7 again: a second showing replaces the
  // list instead of adding to it.
  EXPECT_EQ(menu->actions().size(), 7);
}

// The window starts 600 x 414 with its frame, so the hint panel starts 500 wide.
TEST_F(MenusTest, StatusBarPanelsFollowTheWindowWidth) {
  ShowMain();
  EXPECT_EQ(form->frameGeometry().size(), QSize(600, 414));
  EXPECT_EQ(form->StatusBarWidget()->PanelWidth(0), 500);
  EXPECT_EQ(form->StatusBarWidget()->height(), 19);
  // resize() takes the size without the frame, so the frame's width is subtracted to get an outer
  // width of 400.
  form->resize(400 - (form->frameGeometry().width() - form->width()), 300);
  Settle();
  EXPECT_EQ(form->StatusBarWidget()->PanelWidth(0), form->frameGeometry().width() - 100);
  // Fixed numbers beside the relation above: 400 - 100 = 300, which also shows that the resize
  // took effect.
  EXPECT_EQ(form->StatusBarWidget()->PanelWidth(0), 300);
  EXPECT_EQ(form->StatusBarWidget()->PanelWidth(1), 100);
}

// The panels as drawn, side by side with no gap, the clock panel 100 wide and ending at the bar's
// right edge. Without a frame the bar is as wide as the window, so the hint panel is drawn at the
// window's outer width less 100; a frame makes the bar narrower, and the hint panel gives way.
TEST_F(MenusTest, PanelsAreDrawnSideBySideInsideTheStatusBar) {
  for (const bool framed : {false, true}) {
    form->setWindowFlag(Qt::FramelessWindowHint, !framed);
    ShowMain();
    for (const int outerWidth : {600, 400, 1000}) {
      const std::string where = (framed ? "framed, " : "frameless, ") + std::to_string(outerWidth);
      // The frame a change of flags brings is known only after a first resize.
      for (int fit = 0; fit < 2; ++fit) {
        form->resize(outerWidth - (form->frameGeometry().width() - form->width()), 300);
        Settle();
      }
      ASSERT_EQ(form->frameGeometry().width(), outerWidth) << where;
      const StatusBar* bar = form->StatusBarWidget();
      EXPECT_EQ(bar->PanelWidth(0), outerWidth - 100) << where;
      EXPECT_EQ(bar->PanelWidth(1), 100) << where;
      const QList<QLabel*> panels = bar->findChildren<QLabel*>();
      ASSERT_EQ(panels.size(), 2);
      const QRect hint = panels[0]->geometry();
      const QRect clock = panels[1]->geometry();
      EXPECT_EQ(hint.left(), 0) << where;
      if (!framed) {
        EXPECT_EQ(hint.width(), outerWidth - 100) << where;
      }
      EXPECT_EQ(clock.left(), hint.right() + 1) << where;
      EXPECT_EQ(clock.width(), 100) << where;
      EXPECT_EQ(clock.right(), bar->rect().right()) << where;
    }
  }
}

TEST_F(MenusTest, ClockPanelShowsTheTime) {
  ShowMain();
  // The wait ends as soon as the clock panel has some text, and fails after 3 seconds without any;
  // what the text says is not compared.
  EXPECT_TRUE(RunEventsUntil([&] { return !form->StatusBarWidget()->PanelText(1).isEmpty(); },
                             std::chrono::milliseconds(3000)));
}

// The clock shows the time alone in each locale's long format: a time-zone field and the brackets
// some locales put round it leave nothing behind.
TEST(ClockTextTest, TimeWithoutZoneInEachLocale) {
  const QTime time(14, 1, 5);
  const struct {
    const char* locale;
    const char* shown;
  } cases[] = {
      {"C", "14:01:05"},
      {"en_US", "2:01:05 PM"},
      {"es_ES", "14:01:05"},
      {"sv_SE", "14:01:05"},
      {"ru_RU", "14:01:05"},
      {"de_DE", "14:01:05"},
      {"el_GR", "2:01:05 \u039c.\u039c."},
      {"pl_PL", "14:01:05"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ClockText(QLocale(QString::fromLatin1(c.locale)), time).toStdString(), c.shown)
        << c.locale << ": "
        << QLocale(QString::fromLatin1(c.locale)).timeFormat(QLocale::LongFormat).toStdString();
}

}  // namespace
}  // namespace kestal::testing
