// The real Qt dialogs, shown offscreen and answered through the modal-widget driver.
#include "platform/qt_dialogs.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "platform/qt_find_dialog.h"
#include "tests/platform/text/scoped_code_page.h"
#include "tests/support/qt_test_support.h"
#include "tests/support/temp_dir.h"

namespace kestal {
namespace {

using testing::FindButton;
using testing::ModalDialogDriver;
using testing::TempDir;
using testing::TypeAndConfirm;

// Each test puts up a ModalDialogDriver with a callback and then makes a call on `dialogs` that
// blocks until its box is answered. The callback therefore runs inside that call: it checks the
// widget, then clicks or types, which lets the call return a value to compare. A driver must exist
// before the blocking call. The find dialog is modeless, so its tests work on the window directly.
class QtDialogsTest : public ::testing::Test {
 protected:
  // Members are initialised before this body runs, so `dialogs` is constructed before this call,
  // while the members of a derived fixture come after it.
  QtDialogsTest() { testing::TestApplication(); }
  QtDialogs dialogs;
};

// Removes the mnemonic ampersands ("&Yes" becomes "Yes") and sorts, because the order of buttons
// depends on the platform's style. Expected lists must therefore be in alphabetical order.
QStringList ButtonTexts(QMessageBox* box) {
  QStringList texts;
  for (QAbstractButton* button : box->buttons()) texts << button->text().remove(u'&');
  texts.sort();
  return texts;
}

TEST_F(QtDialogsTest, QuestionHasYesNoCancelNoIconAndYesAsDefault) {
  const struct {
    const char* press;
    Answer answer;
  } cases[] = {{"Yes", Answer::Yes}, {"No", Answer::No}, {"Cancel", Answer::Cancel}};
  for (const auto& c : cases) {
    // Set up again for each case, since every Ask opens a new box.
    ModalDialogDriver driver([&](QWidget* widget) {
      auto* box = qobject_cast<QMessageBox*>(widget);
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->windowTitle(), "Kestal Notepad");
      EXPECT_EQ(box->text(), "Save changes to the document?");
      EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
      EXPECT_EQ(ButtonTexts(box), (QStringList{"Cancel", "No", "Yes"}));
      // The default button is the one Enter presses, so this pairs with the Return case of
      // QuestionKeys.
      EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Yes));
      FindButton(box, c.press)->click();
    });
    EXPECT_EQ(dialogs.Ask("Kestal Notepad", "Save changes to the document?"), c.answer) << c.press;
  }
}

// The keys go to the box, not to a button: Return has to find the default button, and Escape the
// one Qt treats as the way out, here Cancel.
TEST_F(QtDialogsTest, QuestionKeys) {
  const struct {
    Qt::Key key;
    Answer answer;
  } cases[] = {{Qt::Key_Return, Answer::Yes}, {Qt::Key_Escape, Answer::Cancel}};
  for (const auto& c : cases) {
    ModalDialogDriver driver([&](QWidget* box) { QTest::keyClick(box, c.key); });
    EXPECT_EQ(dialogs.Ask("Kestal Notepad", "The document is encoded.Do you want to decode it?"),
              c.answer);
  }
}

// Enter takes the preferred answer, and closing the box (Escape) answers No.
TEST_F(QtDialogsTest, YesNoQuestionHasTwoButtonsAndThePreferredOneAsDefault) {
  // The Return rows change only the preferred answer and the result follows it. The last row
  // prefers Yes and still gets No, so Escape does not follow the preference.
  const struct {
    Answer preferred;
    const char* press;  // nullptr: a key instead
    Qt::Key key;
    Answer answer;
  } cases[] = {
      {Answer::Yes, "Yes", Qt::Key_unknown, Answer::Yes},
      {Answer::Yes, "No", Qt::Key_unknown, Answer::No},
      {Answer::No, nullptr, Qt::Key_Return, Answer::No},
      {Answer::Yes, nullptr, Qt::Key_Return, Answer::Yes},
      {Answer::Yes, nullptr, Qt::Key_Escape, Answer::No},
  };
  for (const auto& c : cases) {
    ModalDialogDriver driver([&](QWidget* widget) {
      auto* box = qobject_cast<QMessageBox*>(widget);
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->windowTitle(), "Kestal Notepad");
      EXPECT_EQ(box->text(), "a.txt has been changed by another program. Save over it?");
      EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
      EXPECT_EQ(ButtonTexts(box), (QStringList{"No", "Yes"}));
      EXPECT_EQ(box->defaultButton(),
                box->button(c.preferred == Answer::Yes ? QMessageBox::Yes : QMessageBox::No));
      if (c.press) {
        FindButton(box, c.press)->click();
      } else {
        QTest::keyClick(box, c.key);
      }
    });
    EXPECT_EQ(
        dialogs.AskYesNo("Kestal Notepad",
                         "a.txt has been changed by another program. Save over it?", c.preferred),
        c.answer);
  }
}

// One set of checks serves both calls; `error` picks ShowError or ShowMessage and the icon that
// goes with it. The title ends in a blank that must arrive unchanged.
TEST_F(QtDialogsTest, MessageAndErrorBoxesHaveOnlyOkAndTheirIcons) {
  const struct {
    bool error;
    QMessageBox::Icon icon;
  } cases[] = {{false, QMessageBox::NoIcon}, {true, QMessageBox::Critical}};
  for (const auto& c : cases) {
    ModalDialogDriver driver([&](QWidget* widget) {
      auto* box = qobject_cast<QMessageBox*>(widget);
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->windowTitle(), "Kestal Notepad ");
      EXPECT_EQ(box->icon(), c.icon);
      EXPECT_EQ(ButtonTexts(box), QStringList{"OK"});
      // Names of files come into these texts: they are never taken for markup.
      EXPECT_EQ(box->textFormat(), Qt::PlainText);
      EXPECT_EQ(box->text(), "File <b>x</b>.txt no found");
      box->button(QMessageBox::Ok)->click();
    });
    if (c.error)
      dialogs.ShowError("Kestal Notepad ", "File <b>x</b>.txt no found");
    else
      dialogs.ShowMessage("Kestal Notepad ", "File <b>x</b>.txt no found");
  }
}

// What is typed is Unicode and what comes back is bytes. In the second case three characters give
// three bytes: E9 for é, 80 for the euro sign, and a question mark for the zhe, which the code
// page lacks. Cancelling gives an empty string although "secret" had been typed.
TEST_F(QtDialogsTest, PasswordBoxMasksAndGivesTheTextInTheDocumentsCodePage) {
  const struct {
    QString typed;
    bool confirm;
    std::string password;
  } cases[] = {
      {"abc", true, "abc"},
      {QString::fromUtf8("\xC3\xA9\xE2\x82\xAC\xD0\xB6"), true, "\xE9\x80?"},  // é € Cyrillic zhe
      {"secret", false, ""},
  };
  for (const auto& c : cases) {
    ModalDialogDriver driver([&](QWidget* widget) {
      auto* input = qobject_cast<QInputDialog*>(widget);
      ASSERT_NE(input, nullptr);
      EXPECT_EQ(input->windowTitle(), "Kestal Notepad");
      EXPECT_EQ(input->labelText(), "Type your password and press Enter.");
      EXPECT_EQ(input->textEchoMode(), QLineEdit::Password);
      // QInputDialog keeps its line edit as an inner child, so the masking is checked there too,
      // on the widget that shows the text.
      auto* edit = input->findChild<QLineEdit*>();
      ASSERT_NE(edit, nullptr);
      EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
      EXPECT_EQ(edit->text(), "");
      edit->setText(c.typed);
      QTest::keyClick(edit, c.confirm ? Qt::Key_Return : Qt::Key_Escape);
    });
    EXPECT_EQ(dialogs.AskPassword("Kestal Notepad", "Type your password and press Enter."),
              c.password);
  }
}

// Pairs of description and pattern, separated by bars. The four pairs are numbered from 1 in
// filterIndex, so 2 means "HTML (*.htm)".
const char kOpenFilter[] =
    "Text files(*.txt)|*.txt|HTML (*.htm)|*.htm|HTML2(*.html)|*.html|All files(*.*)|*.*";

TEST_F(QtDialogsTest, OpenDialogIsQtsOwnShowsTheFiltersAndAcceptsAMissingName) {
  TempDir dir;
  // The state carries values both ways: the file name supplies the starting folder and the index
  // the selected filter, and both are overwritten when the dialog is accepted.
  FileDialogState state{
      .filter = kOpenFilter, .filterIndex = 2, .fileName = dir.Write("old.htm", "x")};
  ModalDialogDriver driver([&](QWidget* widget) {
    auto* dialog = qobject_cast<QFileDialog*>(widget);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(dialog->directory().absolutePath(), QString::fromStdString(dir.Path().string()));
    EXPECT_EQ(dialog->selectedNameFilter(), "HTML (*.htm)");
    auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
    ASSERT_NE(types, nullptr);
    ASSERT_EQ(types->count(), 4);
    EXPECT_EQ(types->itemText(0), "Text files(*.txt)");  // the descriptions as written
    EXPECT_EQ(types->itemText(3), "All files(*.*)");
    // The last name is selected in the list once the folder has been read; typing replaces it.
    auto* list = dialog->findChild<QListView*>("listView");
    ASSERT_NE(list, nullptr);
    // The folder is read in the background. Without this wait the selection could arrive after the
    // typing and put old.htm back into the name field.
    ASSERT_TRUE(testing::RunEventsUntil([&] { return list->selectionModel()->hasSelection(); }));
    // nameFilters() counts from 0, so entry 3 is the fourth filter, reported below as filterIndex
    // 4.
    dialog->selectNameFilter(dialog->nameFilters()[3]);
    TypeAndConfirm(dialog, "missing.txt");
  });
  ASSERT_TRUE(dialogs.OpenFile(state));
  // The bare name comes back as a full path in the folder shown, though no such file exists.
  EXPECT_EQ(state.fileName, dir.File("missing.txt"));
  EXPECT_EQ(state.filterIndex, 4);
}

TEST_F(QtDialogsTest, SaveDialogAddsTheDefaultExtensionAndNeverAsksToReplace) {
  TempDir dir;
  dir.Write("old.txt", "x");
  // "letter" has no extension and gets .txt; "page.htm" keeps its own even under the Text filter;
  // "old.txt" exists and is still returned without a question.
  const struct {
    QString typed;
    std::string chosen;
  } cases[] = {{"letter", "letter.txt"}, {"page.htm", "page.htm"}, {"old.txt", "old.txt"}};
  for (const auto& c : cases) {
    // Built anew for each case, because SaveFile writes the chosen name into it. No filterIndex is
    // given, and the first filter is the one selected.
    FileDialogState state{.title = "Spara som...",
                          .filter = "Text (*.txt)|*.txt|All (*.*)|*.*",
                          .fileName = dir.File("x"),
                          .defaultExt = "txt"};
    ModalDialogDriver driver([&](QWidget* widget) {
      auto* dialog = qobject_cast<QFileDialog*>(widget);
      ASSERT_NE(dialog, nullptr);
      EXPECT_EQ(dialog->windowTitle(), "Spara som...");
      EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
      EXPECT_EQ(dialog->selectedNameFilter(), "Text (*.txt)");
      // A replace question would be one more modal dialog inside this one: refuse to go on.
      ASSERT_TRUE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
      TypeAndConfirm(dialog, c.typed);
    });
    ASSERT_TRUE(dialogs.SaveFile(state)) << c.chosen;
    EXPECT_EQ(state.fileName, dir.File(c.chosen));
    EXPECT_EQ(state.filterIndex, 1);
  }
}

// Index 3 and a name are put in beforehand so that a write to either on the cancel path would
// show.
TEST_F(QtDialogsTest, CancelledFileDialogChangesNothing) {
  FileDialogState state{.filter = kOpenFilter, .filterIndex = 3, .fileName = "/tmp/kept.txt"};
  ModalDialogDriver driver([](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
  EXPECT_FALSE(dialogs.OpenFile(state));
  EXPECT_EQ(state.fileName, "/tmp/kept.txt");
  EXPECT_EQ(state.filterIndex, 3);
}

// The order of the members matters: `find` needs `owner`, `window` is taken from `find`, and
// `edit` is looked up in `window`. The base constructor has already asked for the application,
// which a QWidget cannot do without. The cast relies on CreateFindDialog returning a QtFindDialog.
class FindDialogTest : public QtDialogsTest {
 protected:
  FindDialogTest() { owner.show(); }
  QWidget owner;
  std::unique_ptr<FindDialog> find = dialogs.CreateFindDialog(&owner);
  QDialog* window = static_cast<QtFindDialog*>(find.get())->Window();
  QLineEdit* edit = window->findChild<QLineEdit*>();
};

TEST_F(FindDialogTest, IsAModelessChildOfItsOwnerWithTheOptionsDisabled) {
  find->Show();
  EXPECT_TRUE(find->IsOpen());
  EXPECT_FALSE(window->isModal());
  EXPECT_EQ(window->parentWidget(), &owner);
  // With no modal widget active, the owner still takes input while the dialog is open.
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->maxLength(), 255);
  auto* findNext = qobject_cast<QPushButton*>(FindButton(window, "Find Next"));
  ASSERT_NE(findNext, nullptr);
  EXPECT_TRUE(findNext->isDefault());
  EXPECT_FALSE(findNext->isEnabled());  // nothing to look for yet
  ASSERT_NE(FindButton(window, "Cancel"), nullptr);
  // The four options are shown but cannot be changed; Down is checked, so the direction still
  // reads correctly.
  for (const char* option : {"Match case", "Match whole word only", "Up", "Down"}) {
    QAbstractButton* button = FindButton(window, option);
    ASSERT_NE(button, nullptr) << option;
    EXPECT_FALSE(button->isEnabled()) << option;
  }
  EXPECT_TRUE(FindButton(window, "Down")->isChecked());
}

// Typing enables Find Next, so Return in the edit can press it as the default button. That calls
// onFindNext once and leaves the dialog open. The count is still 1 at the end, so neither Escape
// nor Cancel triggers a search. The text can be read while the dialog is closed and is there again
// when it reopens.
TEST_F(FindDialogTest, EnterPressesFindNextAndEscapeClosesKeepingTheText) {
  int presses = 0;
  find->onFindNext = [&] { ++presses; };
  find->Show();
  QTest::keyClicks(edit, "abc");
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(presses, 1);
  EXPECT_TRUE(find->IsOpen());
  QTest::keyClick(edit, Qt::Key_Escape);
  EXPECT_FALSE(find->IsOpen());
  EXPECT_EQ(find->FindText(), "abc");
  find->Show();
  EXPECT_EQ(find->FindText(), "abc");
  FindButton(window, "Cancel")->click();
  EXPECT_FALSE(find->IsOpen());
  EXPECT_EQ(presses, 1);
}

// The edit holds Unicode and FindText converts it at each call. At first é becomes E9, the curly
// quotes 93 and 94, and the Chinese character a question mark.
TEST_F(FindDialogTest, FindTextIsBytesOfTheDocumentsCodePageAndAtMost255Characters) {
  edit->setText(QString::fromUtf8("caf\xC3\xA9 \xE2\x80\x9Cq\xE2\x80\x9D \xE4\xB8\xAD"));
  EXPECT_EQ(find->FindText(), "caf\xE9 \x93q\x94 ?");
  {
    // The text is not retyped: the same characters now give other bytes. Code page 1251 has no é,
    // so that becomes a question mark, while the quotes keep theirs. The euro sign is 88 here, not
    // 80.
    const ScopedCodePage cyrillic(1251);
    EXPECT_EQ(find->FindText(), "caf? \x93q\x94 ?");
    edit->setText(QString::fromUtf8("\xD0\xB4\xD0\xB0 \xE2\x82\xAC"));
    EXPECT_EQ(find->FindText(), "\xE4\xE0 \x88");
  }
  // Typed keys are added to the four characters already there, so 251 of the 300 are taken and the
  // rest are dropped.
  QTest::keyClicks(edit, QString(300, u'x'));
  EXPECT_EQ(find->FindText().size(), 255u);
}

// Qt deletes child widgets with their parent, so the window is gone while the FindDialog object
// lives on. Its methods must then answer closed and empty without touching the deleted window.
TEST_F(FindDialogTest, GoesWithItsOwner) {
  auto owned = std::make_unique<QWidget>();
  auto dialog = dialogs.CreateFindDialog(owned.get());
  dialog->Show();
  owned.reset();
  EXPECT_FALSE(dialog->IsOpen());
  EXPECT_EQ(dialog->FindText(), "");
}

}  // namespace
}  // namespace kestal
