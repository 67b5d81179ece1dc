// When and what the recovery journals write: a failed write is tried again without a new change,
// a file another document's journal leans on is never changed under it (by this editor or by
// another program), an encoded text leaves no plain text behind, and an end whose newest text
// cannot be written keeps the older journal and says so.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/state_folder.h"
#include "platform/text/text_control.h"
#include "shell/recovery_session.h"
#include "tests/shell/shell_fixture.h"

namespace kestal::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

namespace fs = std::filesystem;

// What a file holds, or nothing: the writer may replace a journal while the folder is read.
std::string ReadIfThere(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

class RecoveryWritesTest : public ShellTest {
 protected:
  // Every byte of this run's journals, or with everything of any file in its folder (one being
  // written beside a journal too).
  std::string Journals(bool everything = false) const {
    std::string all;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(form->Recovery().Folder(), error)) {
      if (entry.is_regular_file() && (everything || entry.path().extension() == ".journal")) {
        all += ReadIfThere(entry.path());
      }
    }
    return all;
  }
  bool JournalsHold(const std::string& text) const {
    return Journals().find(text) != std::string::npos;
  }
  // A new editor on the same state folder, which brings back what the last one left.
  void StartAgain() {
    NewEditor();
    dialogs.ClearShown();
    dialogs.AcknowledgeMessage();
    StartUp({});
  }
  std::string FirstJournal() const { return form->Recovery().Folder() + "/document-1.journal"; }
};

TEST_F(RecoveryWritesTest, AFailedWriteIsTriedAgainWithoutANewChange) {
  StartUp({});
  // Nothing can be written beside the journal while a folder stands in the way.
  const std::string blocker = FirstJournal() + ".new";
  ASSERT_TRUE(fs::create_directory(blocker));
  Type(*form->ActiveChild(), "kept after all");
  form->Recovery().WriteAll();
  EXPECT_FALSE(fs::exists(FirstJournal()));
  fs::remove(blocker);
  EXPECT_TRUE(RunEventsUntil([&] { return JournalsHold("kept after all"); }));

  EndWithoutClosing();
  StartAgain();
  ASSERT_EQ(form->Children().size(), 2u);
  EXPECT_EQ(Text(*form->Children()[1]), "kept after all");
}

// A save onto the file, from another window, and another program rewriting it.
TEST_F(RecoveryWritesTest, AJournalsBaseFileChangingMakesTheJournalWhole) {
  for (const bool byThisEditor : {true, false}) {
    SCOPED_TRACE(byThisEditor ? "saved over by another window" : "rewritten by another program");
    const std::string letter = dir.Write("letter.txt", "world\r\n");
    if (!form) NewEditor();
    StartUp({letter});
    Type(*form->ActiveChild(), "hello ");
    form->Recovery().WriteAll();
    ASSERT_FALSE(JournalsHold("world")) << "at first only the change is kept";
    if (byThisEditor) {
      TMDIChild& other = NewDocument();
      Type(other, "another text");
      dialogs.ChooseSaveFile(letter);
      form->SaveDocument(other, true);
      EXPECT_TRUE(JournalsHold("hello world")) << "whole before the file was written";
    } else {
      dir.Write("letter.txt", "changed elsewhere\r\n");
      EXPECT_TRUE(RunEventsUntil([&] { return JournalsHold("hello world"); }));
    }
    EndWithoutClosing();
    StartAgain();
    ASSERT_EQ(dialogs.Shown().size(), 1u);
    EXPECT_THAT(dialogs.Last().text, Not(HasSubstr("cannot be brought back")));
    const std::vector<TMDIChild*> windows = form->Children();
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(windows[1]->Caption(), letter);
    EXPECT_EQ(Text(*windows[1]), "hello world");
    EXPECT_TRUE(windows[1]->Memo1->Modified());
    form->Recovery().WriteAll();
    form.reset();
    Settle();
    fs::remove_all(StateFolderPath() + "/recovery");
  }
}

TEST_F(RecoveryWritesTest, EncodeAndDecodeLeaveOnlyTheTextAsItNowIs) {
  StartUp({});
  TMDIChild& window = *form->ActiveChild();
  // One change, so that a record holds the text in one piece.
  window.Memo1->ReplaceSelection(QStringLiteral("TOPSECRET plaintext 4711"));
  form->Recovery().WriteAll();
  ASSERT_TRUE(JournalsHold("TOPSECRET"));
  dialogs.AnswerAsk(Answer::Yes);
  dialogs.AnswerPassword("swordfish");
  form->Item("Kodifiera1")->trigger();
  Settle();
  const std::string encoded = Text(window);
  ASSERT_THAT(encoded, Not(HasSubstr("TOPSECRET")));
  // The timer's write, no key since.
  EXPECT_TRUE(RunEventsUntil([&] { return JournalsHold(encoded); }));
  form->Recovery().WriteAll();
  EXPECT_EQ(Journals(true).find("TOPSECRET"), std::string::npos);
  EXPECT_EQ(Journals(true).find("plaintext"), std::string::npos);

  window.Memo1->Undo();
  Settle();
  ASSERT_EQ(Text(window), "TOPSECRET plaintext 4711");
  EXPECT_TRUE(RunEventsUntil([&] { return !JournalsHold(encoded); }));
  EndWithoutClosing();
  StartAgain();
  ASSERT_EQ(form->Children().size(), 2u);
  EXPECT_EQ(Text(*form->Children()[1]), "TOPSECRET plaintext 4711");
}

TEST_F(RecoveryWritesTest, AnEndThatCannotWriteTheNewestTextKeepsTheOldJournalAndSaysSo) {
  StartUp({});
  TMDIChild& window = *form->ActiveChild();
  window.Memo1->ReplaceSelection(QStringLiteral("older text"));
  form->Recovery().WriteAll();
  ASSERT_TRUE(JournalsHold("older text"));
  ASSERT_TRUE(fs::create_directory(FirstJournal() + ".new"));
  window.Memo1->Store().MapBytes(0, 1, [] {
    ByteMap up{};
    for (int b = 0; b < 256; ++b)
      up[b] = static_cast<unsigned char>(b >= 'a' && b <= 'z' ? b - 32 : b);
    return up;
  }());
  ::testing::internal::CaptureStderr();
  bool ended = false;
  form->Recovery().WriteAllThen([&] { ended = true; });
  EXPECT_TRUE(RunEventsUntil([&] { return ended; }));
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_THAT(said, HasSubstr("No name: the unsaved text could not be kept"));
  EXPECT_EQ(TempDir::Read(FirstJournal()).find("OLDER"), std::string::npos);
  EXPECT_TRUE(JournalsHold("older text"));
}

}  // namespace
}  // namespace kestal::testing
