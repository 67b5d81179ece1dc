// The texts of every menu, menu item and toolbar button exactly as the editor has always shown
// them, odd spellings, doubled spaces and all. They are written out here a second time, apart from
// the component tables, so that a text "fixed" in a table fails a test instead of going unnoticed.
#include <QAccessible>
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>
#include <string>
#include <vector>

#include "tests/shell/shell_fixture.h"

namespace kestal::testing {
namespace {

// One expected row of a menu, compared field by field with the QAction at the same position. The
// test reads the first character of name to tell a separator, so a row uses "" for a field without
// text, not a null pointer.
struct ItemText {
  const char* name;  // empty for a separator
  const char* caption;
  const char* hint;
  // Written as Qt's portable text, such as "Ctrl+S"; "" requires that the item has no shortcut at
  // all.
  const char* shortcut;
};

// The name finds the menu through the form; caption and hint are held against the text and status
// tip of the action that stands for the menu in the menu bar.
struct MenuText {
  const char* name;
  const char* caption;
  const char* hint;
  std::vector<ItemText> items;  // the leading items, in order
};

// Order counts at both levels: the menus are compared with the menu bar from left to right, and
// the rows of a menu with its actions by index. A separator takes an index too, so leaving one out
// would shift every row after it: in File1 "&Save" is row 4 only because the separator is row 3.
const MenuText kMenus[] = {
    {"File1",
     "&File",
     "File operations",
     {{"FileNewItem", "&New", "Create a new document", "F2"},
      {"FileOpenItem", "&Open", "Open a document from disk", "F3"},
      {"FileCloseItem", "&Close", "Close the active document", ""},
      {"", "-", "", ""},
      {"FileSaveItem", "&Save", "Save the active document", "Ctrl+S"},
      {"FileSaveAsItem", "Save &as...", "Save the active document as...", ""},
      {"", "-", "", ""},
      {"Systemfiler1", "S&ystem files", "Open autoexec.bat,config.sys,win.ini and system.ini",
       "F4"},
      {"", "-", "", ""},
      {"Skrivaut1", "&Print", "Print the active document", "Ctrl+P"},
      {"", "-", "", ""},
      {"FileExitItem", "E&xit", "Exit Kestal Notepad", ""}}},
    {"Edit1",
     "&Edit",
     "Edit operations",
     {{"ngra1", "&Undo", "Undo the last change", "Ctrl+Z"},
      {"", "-", "", ""},
      {"CutItem", "&Cut", "Cut the marked text into the Clipboard", "Ctrl+X"},
      {"CopyItem", "Co&py", "Copy the marked text into the Clipboard", "Ctrl+C"},
      {"PasteItem", "Pas&te", "Paste the text from Clipboard to the active document", "Ctrl+V"},
      {"", "-", "", ""},
      {"Sk1", "&Search", "Search in the active window", "F7"},
      {"Sknsta1", "Search &next", "Search again...", "F8"},
      {"", "-", "", ""},
      {"Markeraallt1", "&Mark all", "Mark all the text in the active document...", "Ctrl+M"},
      {"", "-", "", ""},
      {"Kodifiera1", "Encode/Decode", "Encodes/decodes the text in the active window", "F9"},
      {"", "-", "", ""},
      {"Wordwrap1", "&Wordwrap", "", ""}}},
    {"Window1",
     "&Window",
     "Arrange your windows",
     {{"WindowCascadeItem", "&Cascade", "Arrange your windows in cascade", ""},
      {"WindowTileItem", "&Side by side", "Arrange your windows side by side", ""},
      {"WindowArrangeItem", "&Arrange icons", "Arrange your minimized windows (for Windows 32)",
       ""},
      {"WindowMinimizeItem", "Minimize &All", "Minimize all your windows", ""}}},
    {"Help1",
     "&Help",
     "Wish a little help?",
     {{"Hjlpavsnitt1", "&Index", "Help !!!!!!!!!!!!1", "F1"},
      {"", "-", "", ""},
      {"HelpAboutItem", "&About Kestal Notepad...", "About Kestal Notepad...", ""}}},
};

// The short hint is expected as the button's tooltip and as its accessible name, the long one as
// its status tip.
struct ButtonText {
  const char* name;
  const char* toolTip;
  const char* statusTip;
};

// Each button is looked up by name, so the order of the rows does not matter here, and a button
// without a row is not noticed.
const ButtonText kButtons[] = {
    {"SpeedButton3", "New", "Create a new document"},
    {"SpeedButton12", "New HTML", "New HTML document"},
    {"OpenBtn", "Open", "Open a document from the disk"},
    {"SaveBtn", "Save", "Save the active document"},
    {"SpeedButton4", "System Files", "Open your autoexec.bat,config.sys,win.ini and system.ini."},
    {"CutBtn", "Cut", "Cut the marked text into the Clipboard"},
    {"CopyBtn", "Copy", "Copy the marked text into the Clipboard"},
    {"PasteBtn", "Paste", "Paste a text from the Clipboard to the active document"},
    {"SpeedButton11", "Undo", "Undo the last change"},
    {"SpeedButton8", "Search", "Search in the active window"},
    {"SpeedButton9", "Search again", "Search again  in the document..."},
    {"SpeedButton10", "Encode/Decode", "Encodes or decodes the text in the active Window"},
    {"SpeedButton7", "Print", "Print the active window"},
    {"SpeedButton5", "Explorer", "Start explorer"},
    {"SpeedButton6", "Control Panel", "Start the Control Panel"},
    {"SpeedButton2", "About Kestal Notepad", "About Kestal Notepad"},
    {"SpeedButton1", "Help", "Helllllllllllppppp?"},
    {"ExitBtn", "Exit", "Exit Kestal Notepad..."},
};

using MenuTextsTest = ShellTest;

TEST_F(MenuTextsTest, EveryMenuAndItemHasItsCaptionHintAndShortcutAsWritten) {
  QStringList titles;
  for (const QAction* title : form->menuBar()->actions()) titles << title->text();
  QStringList expectedTitles;
  for (const MenuText& menu : kMenus) expectedTitles << menu.caption;
  // Comparing whole lists makes a missing, extra or moved menu fail, which looking up each menu by
  // name would not show.
  EXPECT_EQ(titles, expectedTitles);

  for (const MenuText& menu : kMenus) {
    SCOPED_TRACE(menu.name);
    const QMenu* shown = form->Menu(menu.name);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->menuAction()->text(), menu.caption);
    EXPECT_EQ(shown->menuAction()->statusTip(), menu.hint);
    const QList<QAction*> actions = shown->actions();
    // At least, not exactly, as many: the Window menu can go on with a separator and the open
    // documents after its four fixed items. Stopping here on a shorter menu also keeps the
    // indexing below in range.
    ASSERT_GE(actions.size(), static_cast<qsizetype>(menu.items.size()));
    for (std::size_t i = 0; i < menu.items.size(); ++i) {
      const ItemText& item = menu.items[i];
      const QAction* action = actions[static_cast<qsizetype>(i)];
      // A separator has no name, so a failure there is labelled with its caption "-".
      SCOPED_TRACE(*item.name ? item.name : item.caption);
      if (!*item.name) {
        EXPECT_TRUE(action->isSeparator());
        continue;
      }
      // Comparing pointers ties the name to the position: an item with the right texts but
      // registered under another name fails.
      EXPECT_EQ(action, form->Item(item.name));
      EXPECT_EQ(action->text(), item.caption);
      EXPECT_EQ(action->statusTip(), item.hint);
      // The portable form does not vary with platform or language, so "Ctrl+Z" matches everywhere.
      EXPECT_EQ(action->shortcut().toString(QKeySequence::PortableText), item.shortcut);
    }
  }
}

TEST_F(MenuTextsTest, EveryButtonHasItsShortAndLongHintAsWritten) {
  for (const ButtonText& button : kButtons) {
    SCOPED_TRACE(button.name);
    const QToolButton* shown = form->Button(button.name);
    // An unknown name ends the whole test, leaving later rows unchecked, while a wrong text below
    // is reported and the loop goes on.
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->toolTip(), button.toolTip);
    EXPECT_EQ(shown->statusTip(), button.statusTip);
    // A button shows only its glyph: a screen reader names it by its short hint.
    QAccessibleInterface* accessible =
        QAccessible::queryAccessibleInterface(form->Button(button.name));
    // Qt keeps ownership of the interface, so the test does not delete it.
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), button.toolTip);
    EXPECT_EQ(accessible->role(), QAccessible::Button);
  }
}

}  // namespace
}  // namespace kestal::testing
