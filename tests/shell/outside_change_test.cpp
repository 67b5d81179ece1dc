// A document's file changed by another program: the question when the document's window becomes
// active (Yes loads the new text as one undo step, No asks again only after the next change), the
// question before Save writes over it, and nothing at all while the file is as it was.
#include <sys/stat.h>

#include <QAction>
#include <QMdiArea>
#include <QProcess>
#include <QTest>
#include <string>

#include "platform/text/text_control.h"
#include "tests/shell/shell_fixture.h"

namespace kestal::testing {
namespace {

constexpr char kOriginal[] = "first line\r\nsecond\r\n";
constexpr char kSameSize[] = "FIRST LINE\r\nSECOND\r\n";

std::string Loaded(std::string text) {
  // The text as a document holds it: the last break ends the last line.
  if (text.ends_with("\r\n")) text.resize(text.size() - 2);
  return text;
}

std::timespec ChangeTime(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st.st_ctim;
}

class OutsideChangeTest : public ShellTest {
 protected:
  void SetUp() override { ShowMain(); }

  TMDIChild& Open(const std::string& path) {
    TMDIChild& child = form->OpenChild(false, path);
    Settle();
    return child;
  }

  // Another program changes the file: a shell given the file's path as $1.
  static void ByAnotherProgram(const std::string& script, const std::string& path) {
    ASSERT_EQ(QProcess::execute(QStringLiteral("/bin/sh"),
                                {QStringLiteral("-c"), QString::fromStdString(script),
                                 QStringLiteral("sh"), QString::fromStdString(path)}),
              0)
        << script;
  }

  // The user goes to another program and comes back to the editor.
  void ComeBack() {
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    Settle();
  }

  void ExpectQuestion(const ShownDialog& shown, const std::string& text,
                      const std::string& preferred) {
    EXPECT_EQ(shown.kind, DialogKind::Ask);
    EXPECT_EQ(shown.title, "Kestal Notepad");
    EXPECT_EQ(shown.text, text);
    EXPECT_EQ(shown.buttons, (std::vector<std::string>{"Yes", "No"}));
    EXPECT_EQ(shown.defaultButton, preferred);
  }
  static std::string LoadQuestion(const std::string& path) {
    return path + " has been changed by another program. Load the new text?";
  }
  static std::string SaveQuestion(const std::string& path) {
    return path + " has been changed by another program. Save over it?";
  }
};

// Each way of changing the file is seen, the size kept and the time set back among them; Yes
// loads the new text as one step that Undo takes back.
TEST_F(OutsideChangeTest, ComingBackAsksAndYesLoadsTheNewTextAsOneUndoStep) {
  const std::string big(std::size_t{300} << 10, 'b');  // past the size whose bytes are compared
  const struct {
    const char* label;
    std::string before;
    std::string script;
    std::string after;
  } cases[] = {
      {"rewritten", kOriginal, "printf 'CHANGED\\n' > \"$1\"", "CHANGED"},
      {"same size, time set back", kOriginal,
       "touch -r \"$1\" \"$1.time\" && printf 'FIRST LINE\\r\\nSECOND\\r\\n' > \"$1\" && "
       "touch -r \"$1.time\" \"$1\" && rm \"$1.time\"",
       kSameSize},
      {"replaced by another file", kOriginal,
       "printf 'FIRST LINE\\r\\nSECOND\\r\\n' > \"$1.new\" && mv \"$1.new\" \"$1\"", kSameSize},
      {"large, same size, time set back", big,
       "touch -r \"$1\" \"$1.time\" && printf 'c' | dd of=\"$1\" bs=1 seek=5 conv=notrunc "
       "status=none && touch -r \"$1.time\" \"$1\" && rm \"$1.time\"",
       big.substr(0, 5) + "c" + big.substr(6)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string path = dir.Write(std::string(c.label) + ".txt", c.before);
    TMDIChild& child = Open(path);
    // A change within the tick of the clock that stamped the file would leave its change time.
    ASSERT_TRUE(RunEventsUntil([&] {
      const std::timespec stamped = ChangeTime(path);
      const std::timespec now = ChangeTime(dir.Write("clock", ""));
      return now.tv_sec != stamped.tv_sec || now.tv_nsec != stamped.tv_nsec;
    }));
    ByAnotherProgram(c.script, path);
    dialogs.AnswerAsk(Answer::Yes);
    ComeBack();
    ExpectQuestion(dialogs.Last(), LoadQuestion(path), "Yes");
    EXPECT_EQ(Text(child), Loaded(c.after));
    EXPECT_FALSE(child.Memo1->Modified());
    form->ngra1Click();
    EXPECT_EQ(Text(child), Loaded(c.before));
    EXPECT_TRUE(child.Memo1->Modified());
    ComeBack();  // the text is the file's as it was read last: nothing to ask
    child.Memo1->SetModified(false);
    form->FileCloseItemClick();
    Settle();
  }
}

TEST_F(OutsideChangeTest, NoKeepsTheTextAndAsksAgainOnlyAfterTheNextChange) {
  const std::string path = dir.Write("notes.txt", kOriginal);
  TMDIChild& child = Open(path);
  ByAnotherProgram("printf 'CHANGED\\n' > \"$1\"", path);
  dialogs.AnswerAsk(Answer::No);
  ComeBack();
  ExpectQuestion(dialogs.Last(), LoadQuestion(path), "Yes");
  EXPECT_EQ(Text(child), Loaded(kOriginal));
  EXPECT_FALSE(child.Memo1->Modified());
  ComeBack();
  EXPECT_EQ(dialogs.Shown().size(), 1u);

  // Moving from another document window back to this one asks as well.
  const std::string other = dir.Write("other.txt", "other");
  Open(other);
  ByAnotherProgram("printf 'CHANGED AGAIN\\n' > \"$1\"", path);
  dialogs.AnswerAsk(Answer::No);
  form->ClientArea()->setActiveSubWindow(&child);
  Settle();
  ASSERT_EQ(dialogs.Shown().size(), 2u);
  ExpectQuestion(dialogs.Last(), LoadQuestion(path), "Yes");
  EXPECT_EQ(Text(child), Loaded(kOriginal));
}

TEST_F(OutsideChangeTest, SaveOverAChangedFileAsksFirstAndNoLeavesBothAsTheyAre) {
  const std::string path = dir.Write("notes.txt", kOriginal);
  TMDIChild& child = Open(path);
  Type(child, "mine ");
  ByAnotherProgram("printf 'THEIRS\\n' > \"$1\"", path);

  dialogs.AnswerAsk(Answer::No);
  form->Item("FileSaveItem")->trigger();
  ExpectQuestion(dialogs.Last(), SaveQuestion(path), "No");
  EXPECT_EQ(TempDir::Read(path), "THEIRS\n");
  EXPECT_TRUE(child.Memo1->Modified());

  dialogs.AnswerAsk(Answer::Yes);
  form->Item("FileSaveItem")->trigger();
  EXPECT_EQ(dialogs.Shown().size(), 2u);
  EXPECT_EQ(TempDir::Read(path), "mine first line\r\nsecond\r\n");
  EXPECT_FALSE(child.Memo1->Modified());

  // Saved over, the file is the document's again: the next Save and coming back ask nothing.
  Type(child, "more ");
  form->Item("FileSaveItem")->trigger();
  ComeBack();
  EXPECT_EQ(dialogs.Shown().size(), 2u);
  EXPECT_EQ(TempDir::Read(path), "more mine first line\r\nsecond\r\n");
}

TEST_F(OutsideChangeTest, SaveAsToAnotherNameAsksNothing) {
  const std::string path = dir.Write("notes.txt", kOriginal);
  TMDIChild& child = Open(path);
  Type(child, "mine ");
  ByAnotherProgram("printf 'THEIRS\\n' > \"$1\"", path);
  const std::string copy = dir.File("copy.txt");
  dialogs.ChooseSaveFile(copy);
  form->Item("FileSaveAsItem")->trigger();
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_EQ(TempDir::Read(copy), "mine first line\r\nsecond\r\n");
  EXPECT_EQ(TempDir::Read(path), "THEIRS\n");
  EXPECT_EQ(child.Caption(), copy);
  ComeBack();
  EXPECT_EQ(dialogs.Shown().size(), 1u);
}

// The close question's Yes that meets a changed file, answered No, keeps the window and its text.
TEST_F(OutsideChangeTest, ClosingWithoutSavingOverAChangedFileKeepsTheWindow) {
  const std::string path = dir.Write("notes.txt", kOriginal);
  TMDIChild& child = Open(path);
  Type(child, "mine ");
  ByAnotherProgram("printf 'THEIRS\\n' > \"$1\"", path);
  dialogs.AnswerAsk(Answer::Yes);
  dialogs.AnswerAsk(Answer::No);
  form->FileCloseItemClick();
  Settle();
  ASSERT_EQ(dialogs.Shown().size(), 2u);
  EXPECT_EQ(dialogs.Shown()[0].text, "Save changes to the document?");
  ExpectQuestion(dialogs.Last(), SaveQuestion(path), "No");
  ASSERT_EQ(form->ChildCount(), 1);
  EXPECT_EQ(form->ActiveChild(), &child);
  EXPECT_TRUE(child.Memo1->Modified());
  EXPECT_EQ(TempDir::Read(path), "THEIRS\n");
}

// A file left as it was, or only touched, asks nothing: its bytes are what the text was read from.
TEST_F(OutsideChangeTest, AnUnchangedOrOnlyTouchedFileAsksNothing) {
  const std::string path = dir.Write("notes.txt", kOriginal);
  TMDIChild& child = Open(path);
  ComeBack();
  ByAnotherProgram("touch -d '2001-01-01' \"$1\" && touch \"$1\"", path);
  ComeBack();
  Type(child, "mine ");
  form->Item("FileSaveItem")->trigger();
  ComeBack();
  EXPECT_THAT(dialogs.Shown(), ::testing::IsEmpty());
  EXPECT_EQ(TempDir::Read(path), "mine first line\r\nsecond\r\n");
}

}  // namespace
}  // namespace kestal::testing
