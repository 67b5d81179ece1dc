// Document windows: OpenChild, Save and Save as, the close prompt, and closing the main window.
#include <QMdiArea>
#include <QTest>
#include <ostream>
#include <string>

#include "platform/text/text_control.h"
#include "tests/shell/shell_fixture.h"

namespace kestal::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Drives document windows through a shown main form, with scripted dialogs in place of real ones
// and files in a temporary folder. A test queues its answers first, because the dialogs come up
// inside the call that closes or saves, and then compares the dialogs shown, the open captions and
// the bytes on disk. Settle follows the closing calls before the captions are read. The later
// tests cover the main window: the order in which it asks its documents, cancelling, and the
// agreement at a session's end.
class DocumentWindowTest : public ShellTest {
 protected:
  void SetUp() override { ShowMain(); }

  TMDIChild& OpenFile(const std::string& name, const std::string& bytes) {
    const std::string path = dir.Write(name, bytes);
    TMDIChild& child = form->OpenChild(false, path);
    Settle();
    return child;
  }
};

TEST_F(DocumentWindowTest, OpenChildLoadsTheFileAndMissingFileLeavesAnEmptyWindow) {
  // A lone LF and a lone CR both end a line. The text is joined with CRLF, and the break at the
  // end of the file adds none to it, so the result is "one\r\ntwo".
  TMDIChild& loaded = OpenFile("a.txt", "one\ntwo\r");
  EXPECT_EQ(Text(loaded), "one\r\ntwo");
  EXPECT_TRUE(loaded.HasFile);
  EXPECT_FALSE(loaded.Memo1->Modified());

  const std::string missing = dir.File("missing.txt");
  dialogs.AcknowledgeError();
  app.Run([&] { form->OpenChild(false, missing); });
  Settle();
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_EQ(dialogs.Last().text, "Cannot open file " + missing + ".");
  // The window for the missing file stays open and has the path as its caption, but HasFile is
  // false, so it does not count as loaded.
  EXPECT_THAT(Captions(), ElementsAre(loaded.Caption(), missing));
  EXPECT_FALSE(form->ActiveChild()->HasFile);
  EXPECT_EQ(form->ActiveChild()->Caption(), missing);
}

TEST_F(DocumentWindowTest, ClosingAnUnmodifiedWindowAsksNothing) {
  OpenFile("a.txt", "text");
  form->FileCloseItemClick();
  Settle();
  EXPECT_THAT(Captions(), IsEmpty());
  EXPECT_THAT(dialogs.Shown(), IsEmpty());
}

TEST_F(DocumentWindowTest, CloseQuestionIsTheDocumentsOwnQuestion) {
  Type(NewDocument(), "x");
  dialogs.AnswerAsk(Answer::Cancel);
  form->FileCloseItemClick();
  Settle();
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  const ShownDialog& ask = dialogs.Last();
  EXPECT_EQ(ask.kind, DialogKind::Ask);
  EXPECT_EQ(ask.title, "Kestal Notepad");
  EXPECT_EQ(ask.text, "Save changes to the document?");
  EXPECT_EQ(Captions().size(), 1u);
}

TEST_F(DocumentWindowTest, YesOnAnUntitledWindowShowsSaveAsAndCancellingStillCloses) {
  // The text is lost here: Yes leads to the save dialog, and cancelling that dialog does not stop
  // the close. Compare the failed save further down, which does stop it.
  Type(NewDocument(), "lost");
  dialogs.AnswerAsk(Answer::Yes);
  dialogs.CancelSaveFile();
  form->FileCloseItemClick();
  Settle();
  ASSERT_EQ(dialogs.Shown().size(), 2u);
  const ShownDialog& save = dialogs.Shown()[1];
  EXPECT_EQ(save.kind, DialogKind::SaveFile);
  EXPECT_EQ(save.state.title, "Spara som...");
  EXPECT_EQ(save.state.filter,
            "Text (*.txt)|*.txt|HTML(*.htm)|*.htm|All (*.*)|*.*|Batch(*.bat)|*.bat|Ini files(*.ini)"
            "|*.ini");
  EXPECT_EQ(save.state.defaultExt, "txt");
  EXPECT_EQ(save.state.fileName, "");
  EXPECT_THAT(Captions(), IsEmpty());
}

TEST_F(DocumentWindowTest, YesOnAWindowWithAFileWritesItWithoutADialog) {
  TMDIChild& child = OpenFile("a.txt", "old\n");
  // The typed text lands in front of the loaded text. The file began as "old\n" and is written as
  // "new old\r\n", so the final break is kept but becomes CRLF.
  Type(child, "new ");
  dialogs.AnswerAsk(Answer::Yes);
  form->FileCloseItemClick();
  Settle();
  EXPECT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_EQ(TempDir::Read(dir.File("a.txt")), "new old\r\n");
  EXPECT_THAT(Captions(), IsEmpty());
}

TEST_F(DocumentWindowTest, NoDropsTheChangesAndCancelKeepsTheWindow) {
  TMDIChild& child = OpenFile("a.txt", "old");
  Type(child, "x");
  // Cancel has to come first, since it leaves the window and its changes in place for the second
  // round, where No closes it.
  dialogs.AnswerAsk(Answer::Cancel);
  child.close();
  Settle();
  EXPECT_EQ(Captions().size(), 1u);
  EXPECT_TRUE(child.Memo1->Modified());

  dialogs.AnswerAsk(Answer::No);
  child.close();
  Settle();
  EXPECT_THAT(Captions(), IsEmpty());
  EXPECT_EQ(TempDir::Read(dir.File("a.txt")), "old");
}

TEST_F(DocumentWindowTest, SaveErrorInTheClosePromptKeepsTheWindowOpen) {
  TMDIChild& child = NewDocument();
  Type(child, "keep me");
  // The folders in this path do not exist, so creating the file fails after the name has been
  // chosen.
  const std::string bad = dir.File("no/such/folder/a.txt");
  dialogs.AnswerAsk(Answer::Yes);
  dialogs.ChooseSaveFile(bad);
  dialogs.AcknowledgeError();
  form->FileCloseItemClick();
  Settle();
  EXPECT_EQ(dialogs.Last().kind, DialogKind::Error);
  EXPECT_EQ(dialogs.Last().text, "Cannot create file " + bad + ".");
  ASSERT_EQ(Captions().size(), 1u);
  // The failed save must not take over the chosen path: caption, HasFile and the modified state
  // stay as they were, so the user can try again.
  EXPECT_EQ(child.Caption(), "No name 1");
  EXPECT_FALSE(child.HasFile);
  EXPECT_TRUE(child.Memo1->Modified());
}

TEST_F(DocumentWindowTest, SaveAsAlwaysAsksFromAnEmptyNameAndTakesTheNewPath) {
  TMDIChild& child = OpenFile("a.txt", "text");
  const std::string copy = dir.File("copy.txt");
  dialogs.ChooseSaveFile(copy);
  // With true the dialog comes up although the document has a file, and it starts from an empty
  // name instead of a.txt.
  form->SaveDocument(child, true);
  EXPECT_EQ(dialogs.Last().state.fileName, "");
  EXPECT_EQ(child.Caption(), copy);
  EXPECT_TRUE(child.HasFile);
  EXPECT_EQ(TempDir::Read(copy), "text");

  Type(child, "more ");
  form->SaveDocument(child, false);
  // Still the one dialog from Save as: with false, a document that has a file is written straight
  // to its new path.
  EXPECT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_EQ(TempDir::Read(copy), "more text");
  EXPECT_FALSE(child.Memo1->Modified());
}

TEST_F(DocumentWindowTest, SaveDialogKeepsTheFilterLastChosen) {
  TMDIChild& child = NewDocument();
  dialogs.ChooseSaveFile(dir.File("page.htm"), 2);
  form->SaveDocument(child, false);
  // The second dialog is cancelled because only the state it opens with matters; it must offer
  // filter 2 from the first one.
  dialogs.CancelSaveFile();
  form->SaveDocument(child, true);
  EXPECT_EQ(dialogs.Last().state.filterIndex, 2);
}

// The main window asks the most recently focused window first, whichever is active at the end.
struct CloseOrderCase {
  const char* name;
  int focusedLast;  // index of the window focused last
  int saved;        // index of the window the second answer (Yes) saves
  friend void PrintTo(const CloseOrderCase& c, std::ostream* os) { *os << c.name; }
};

// Each case opens a.txt as window 0 and b.txt as window 1, and differs only in which of them has
// the focus last.
class MainWindowCloseTest : public DocumentWindowTest,
                            public ::testing::WithParamInterface<CloseOrderCase> {};

TEST_P(MainWindowCloseTest, SecondAnswerSavesTheSecondWindowAsked) {
  TMDIChild* windows[] = {&OpenFile("a.txt", "a"), &OpenFile("b.txt", "b")};
  for (TMDIChild* window : windows) Type(*window, "+");
  form->ClientArea()->setActiveSubWindow(windows[GetParam().focusedLast]);
  Settle();
  // The answers are used up in the order of the questions. In SecondFocused b.txt is asked first
  // and gets No, then a.txt gets Yes, so a.txt holds "+a" and b.txt still "b". FirstFocused is the
  // mirror image.
  dialogs.AnswerAsk(Answer::No);
  dialogs.AnswerAsk(Answer::Yes);
  form->close();
  Settle();

  EXPECT_FALSE(form->isVisible());
  const int saved = GetParam().saved;
  EXPECT_EQ(TempDir::Read(dir.File(saved == 0 ? "a.txt" : "b.txt")), saved == 0 ? "+a" : "+b");
  EXPECT_EQ(TempDir::Read(dir.File(saved == 0 ? "b.txt" : "a.txt")), saved == 0 ? "b" : "a");
}

INSTANTIATE_TEST_SUITE_P(Order, MainWindowCloseTest,
                         ::testing::Values(CloseOrderCase{"SecondFocused", 1, 0},
                                           CloseOrderCase{"FirstFocused", 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DocumentWindowTest, CancelWhileTheMainWindowClosesKeepsEverythingOpen) {
  TMDIChild& a = OpenFile("a.txt", "a");
  TMDIChild& b = OpenFile("b.txt", "b");
  Type(a, "+");
  Type(b, "+");
  // One answer is enough for two modified windows: Cancel on the first question ends the whole
  // close, so the second window is never asked.
  dialogs.AnswerAsk(Answer::Cancel);
  form->FileExitItemClick();
  Settle();
  EXPECT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(Captions().size(), 2u);
}

// At a session's end the windows are asked as for Exit; once all agree, the close that ends the
// program asks nothing more and runs no close handler, unless the user has done something since.
TEST_F(DocumentWindowTest, AnAgreedSessionEndClosesWithoutAskingAgain) {
  TMDIChild& a = OpenFile("a.txt", "a");
  Type(a, "+");
  bool closeHandlerRan = false;
  QObject::connect(form.get(), &TMainForm::Closed, [&] { closeHandlerRan = true; });

  dialogs.AnswerAsk(Answer::No);
  EXPECT_TRUE(form->AgreeToEndSession());
  // Moving the caret changes no text, yet it counts as the user going on and ends the agreement.
  QTest::keyClick(a.Memo1, Qt::Key_Right);
  dialogs.AnswerAsk(Answer::Cancel);
  form->close();
  Settle();
  EXPECT_TRUE(form->isVisible()) << "the user went on after the agreement, so the close asked";
  EXPECT_EQ(dialogs.Shown().size(), 2u);

  dialogs.AnswerAsk(Answer::No);
  EXPECT_TRUE(form->AgreeToEndSession());
  form->close();
  Settle();
  EXPECT_FALSE(form->isVisible());
  // Three questions in all: one for each of the two agreements and one for the close after the key
  // press. The last close added none.
  EXPECT_EQ(dialogs.Shown().size(), 3u);
  EXPECT_FALSE(closeHandlerRan);
  EXPECT_EQ(TempDir::Read(dir.File("a.txt")), "a");
}

// Windows that never had the focus are asked last, oldest first.
TEST(FocusOrderTest, NeverFocusedWindowsComeLastOldestFirst) {
  ScriptedDialogs dialogs;
  Application app(dialogs);
  TMainForm form(app);
  TestApplication();
  for (const char* name : {"A", "B", "C"}) form.OpenChild(true, name);
  form.show();
  form.activateWindow();
  // The focus order depends on the main window really being active, so the test stops here if it
  // is not.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  Settle();
  std::vector<std::string> order;
  for (const TMDIChild* child : form.FocusOrder()) order.push_back(child->Caption());
  // The windows were opened before the form was shown, so only C, the last one, got the focus on
  // activation. A and B never had it and follow in the order they were opened.
  EXPECT_THAT(order, ElementsAre("C", "A", "B"));
  form.OpenChild(true, "D");
  form.ClientArea()->setActiveSubWindow(form.Children()[1]);
  Settle();
  order.clear();
  for (const TMDIChild* child : form.FocusOrder()) order.push_back(child->Caption());
  // D took the focus when it opened, then B, the child at index 1, was activated. Latest first,
  // that gives B, D, then C from before, and A, still never focused, last.
  EXPECT_THAT(order, ElementsAre("B", "D", "C", "A"));
}

}  // namespace
}  // namespace kestal::testing
