// The scripted dialogs must catch a test's wrong expectations, not only answer.
#include "tests/support/scripted_dialogs.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QPrinter>

#include "tests/support/qt_test_support.h"

namespace kestal::testing {
namespace {

TEST(ScriptedDialogs, AnswersInOrderAndRecordsWhatWasShown) {
  ScriptedDialogs dialogs;
  dialogs.AnswerAsk(Answer::No);
  dialogs.AnswerPassword("abc");
  dialogs.AcknowledgeMessage();

  EXPECT_EQ(dialogs.Ask("Kestal Notepad", "Save changes to the document?"), Answer::No);
  EXPECT_EQ(dialogs.AskPassword("Kestal Notepad", "Type your password and press Enter."), "abc");
  dialogs.ShowMessage("Kestal Notepad ", "Hmmm...Wrong password.");

  ASSERT_EQ(dialogs.Shown().size(), 3u);
  const ShownDialog& ask = dialogs.Shown()[0];
  EXPECT_EQ(ask.kind, DialogKind::Ask);
  EXPECT_EQ(ask.title, "Kestal Notepad");
  EXPECT_EQ(ask.text, "Save changes to the document?");
  EXPECT_EQ(ask.buttons, (std::vector<std::string>{"Yes", "No", "Cancel"}));
  EXPECT_EQ(ask.defaultButton, "Yes");
  EXPECT_EQ(ask.icon, DialogIcon::None);
  EXPECT_TRUE(dialogs.Shown()[1].masked);
  EXPECT_EQ(dialogs.Last().text, "Hmmm...Wrong password.");
  EXPECT_EQ(dialogs.PendingAnswers(), 0u);
}

TEST(ScriptedDialogs, ADialogWithoutAnAnswerFailsAndIsCancelled) {
  ScriptedDialogs dialogs;
  // Each result starts with a value the dialog must not give, so that the checks prove it was
  // really replaced.
  Answer answer = Answer::Yes;
  EXPECT_NONFATAL_FAILURE(answer = dialogs.Ask("Kestal Notepad", "Quit?"), "unexpected question");
  EXPECT_EQ(answer, Answer::Cancel);

  FileDialogState state{.fileName = "kept"};
  bool confirmed = true;
  EXPECT_NONFATAL_FAILURE(confirmed = dialogs.OpenFile(state), "no answer queued");
  EXPECT_FALSE(confirmed);
  EXPECT_EQ(state.fileName, "kept");

  std::string password = "x";
  EXPECT_NONFATAL_FAILURE(password = dialogs.AskPassword("t", "p"), "password box");
  EXPECT_EQ(password, "");
  // Dialogs that had no answer are recorded all the same.
  EXPECT_EQ(dialogs.Shown().size(), 3u);
}

TEST(ScriptedDialogs, ADialogOfAnotherKindFailsAndLeavesTheAnswerForItsOwnDialog) {
  ScriptedDialogs dialogs;
  dialogs.AnswerAsk(Answer::Yes);
  // The error box must not use up the queued Yes, which the question below still receives.
  EXPECT_NONFATAL_FAILURE(dialogs.ShowError("t", "Cannot open file x"),
                          "the next answer is for a question");
  EXPECT_EQ(dialogs.Ask("t", "q"), Answer::Yes);
}

TEST(ScriptedDialogs, AnAnswerNoDialogTookFailsTheTest) {
  // The inner block ends the life of the dialogs inside the checked statement, because the unused
  // answer is reported only when they are destroyed.
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedDialogs dialogs;
        dialogs.ChooseSaveFile("/tmp/a.txt");
      },
      "Save dialog was queued but never used");
}

TEST(ScriptedDialogs, FileDialogsKeepTheirStateAsTheRealOnesDo) {
  ScriptedDialogs dialogs;
  dialogs.ChooseSaveFile("/tmp/letter");
  dialogs.ChooseSaveFile("/tmp/page.htm", 2);
  dialogs.CancelSaveFile();
  // Index 3 survives the first save, whose answer names no filter, and becomes 2 with the second.
  // The cancelled third call changes nothing.
  FileDialogState state{.title = "Spara som...", .filterIndex = 3, .defaultExt = "txt"};

  ASSERT_TRUE(dialogs.SaveFile(state));
  EXPECT_EQ(state.fileName, "/tmp/letter.txt");
  EXPECT_EQ(state.filterIndex, 3);
  ASSERT_TRUE(dialogs.SaveFile(state));
  EXPECT_EQ(state.fileName, "/tmp/page.htm");
  EXPECT_EQ(state.filterIndex, 2);
  EXPECT_FALSE(dialogs.SaveFile(state));
  EXPECT_EQ(state.fileName, "/tmp/page.htm");

  // The record holds the state as it was on entry: empty for the first call, and the first call's
  // result for the second.
  EXPECT_EQ(dialogs.Shown()[0].state.fileName, "");
  EXPECT_EQ(dialogs.Shown()[1].state.fileName, "/tmp/letter.txt");
  EXPECT_EQ(dialogs.Shown()[2].title, "Spara som...");
}

TEST(ScriptedDialogs, PrintingGoesToThePdfFileGiven) {
  // A QPrinter needs the application object to exist before it is made.
  TestApplication();
  ScriptedDialogs dialogs;
  dialogs.PrintToPdf("/tmp/out.pdf");
  dialogs.CancelPrint();
  QPrinter printer;
  ASSERT_TRUE(dialogs.Print(printer));
  EXPECT_EQ(printer.outputFormat(), QPrinter::PdfFormat);
  EXPECT_EQ(printer.outputFileName(), "/tmp/out.pdf");
  EXPECT_FALSE(dialogs.Print(printer));
}

TEST(ScriptedFindDialog, FindNextWorksOnlyWhileOpenAndTheDialogIsTracked) {
  ScriptedDialogs dialogs;
  int presses = 0;
  {
    auto find = dialogs.CreateFindDialog(nullptr);
    ASSERT_EQ(dialogs.Find(), find.get());
    find->onFindNext = [&] { ++presses; };
    dialogs.Find()->SetText("abc");
    // This press is refused and not counted; together with the one made while open, the total is
    // still 1.
    EXPECT_NONFATAL_FAILURE(dialogs.Find()->PressFindNext(), "closed find dialog");
    find->Show();
    find->Show();
    dialogs.Find()->PressFindNext();
    EXPECT_EQ(find->FindText(), "abc");
    EXPECT_EQ(dialogs.Find()->ShowCount(), 2);
  }
  EXPECT_EQ(presses, 1);
  // Leaving the block destroyed the dialog, so the tracker must have let go of its pointer.
  EXPECT_EQ(dialogs.Find(), nullptr);
}

}  // namespace
}  // namespace kestal::testing
