// Unsaved text kept for the next start: an editor that did not end normally leaves its documents'
// journals, the next one brings them back after the command-line files and says so once; a
// running editor's journals are left alone; a normal end leaves nothing.
#include <QMdiArea>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

#include "core/state_folder.h"
#include "platform/text/text_control.h"
#include "shell/recovery_session.h"
#include "tests/shell/shell_fixture.h"

namespace kestal::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace fs = std::filesystem;

std::vector<std::string> StateFiles(const std::string& extension) {
  std::vector<std::string> files;
  std::error_code error;
  // With the error code a state home that does not exist gives an empty list, where the other
  // constructor would throw.
  for (const auto& entry : fs::recursive_directory_iterator(std::getenv("XDG_STATE_HOME"), error)) {
    // extension() is only the last part, so a document-1.journal.new does not count as a
    // ".journal".
    if (entry.path().extension() == extension) files.push_back(entry.path().string());
  }
  return files;
}

class RecoveryTest : public ShellTest {};

TEST_F(RecoveryTest, AnEndedRunsUnsavedDocumentsComeBackAfterTheCommandLineFiles) {
  const std::string letter = dir.Write("letter.txt", "world\r\n");
  const std::string other = dir.Write("other.txt", "other\r\n");
  StartUp({letter});
  Type(*form->ActiveChild(), "hello ");
  TMDIChild& draft = NewDocument();
  Type(draft, "draft");
  // Changes the text without typing: 'd' is 100 and becomes 68, 'D', and other bytes stay as they
  // are. The journal has to carry this kind of change too, or "draft" would come back below.
  draft.Memo1->Store().MapBytes(0, 1, [] {
    ByteMap up{};
    for (int b = 0; b < 256; ++b)
      up[b] = static_cast<unsigned char>(b >= 'a' && b <= 'z' ? b - 32 : b);
    return up;
  }());
  NewDocument();  // unchanged: nothing to bring back
  EndWithoutClosing();

  NewEditor();
  dialogs.AcknowledgeMessage();
  StartUp({other});
  // A start with a file opens no empty window, so the file comes first and the documents brought
  // back follow it. The start without files further down has "No name" in that place.
  EXPECT_THAT(Captions(), ElementsAre(other, letter, "No name 3"));
  const std::vector<TMDIChild*> windows = form->Children();
  EXPECT_EQ(Text(*windows[1]), "hello world");
  EXPECT_EQ(Text(*windows[2]), "DRAFT");
  // The file was just read from disk and has no changes, while the two that were brought back hold
  // text that no file has.
  EXPECT_FALSE(windows[0]->Memo1->Modified());
  EXPECT_TRUE(windows[1]->Memo1->Modified());
  EXPECT_TRUE(windows[2]->Memo1->Modified());
  EXPECT_TRUE(windows[1]->HasFile);
  EXPECT_FALSE(windows[2]->HasFile);
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  // One message covers both documents, each on a line of its own.
  EXPECT_THAT(dialogs.Last().text, HasSubstr(letter + "\nNo name 3"));

  // The journals now belong to this run, which writes on them: another kill costs nothing either.
  Type(*windows[2], "more ");
  EndWithoutClosing();
  NewEditor();
  dialogs.ClearShown();
  dialogs.AcknowledgeMessage();
  StartUp({});
  EXPECT_THAT(Captions(), ElementsAre("No name", letter, "No name 3"));
  EXPECT_EQ(Text(*form->Children()[2]), "more DRAFT");
}

TEST_F(RecoveryTest, ADocumentNoLongerItsFilesKeepsItsCaptionAndSaveStillAsksForAName) {
  const std::string letter = dir.Write("letter.txt", "world\r\n");
  StartUp({letter});
  TMDIChild& window = *form->ActiveChild();
  Type(window, "hello ");
  // The window keeps the path as its caption but no longer counts as that file's. The two must be
  // kept apart in the journal, or the next start would tie the text to the file again.
  window.HasFile = false;  // as after Encode
  EndWithoutClosing();

  NewEditor();
  dialogs.AcknowledgeMessage();
  StartUp({});
  EXPECT_THAT(Captions(), ElementsAre("No name", letter));
  EXPECT_FALSE(form->Children()[1]->HasFile);
  EXPECT_EQ(Text(*form->Children()[1]), "hello world");
}

TEST_F(RecoveryTest, ARunStillGoingKeepsItsJournals) {
  StartUp({});
  Type(*form->ActiveChild(), "mine");
  // Puts a journal on disk, so that there is something the second editor could wrongly take.
  form->Recovery().WriteAll();
  ASSERT_EQ(StateFiles(".journal").size(), 1u);

  // Started by hand while form is still alive, since the fixture's StartUp is for form. No answer
  // is set up because the second editor is to show no message.
  TMainForm second(app);
  second.SetAboutBox(*about);
  about->Timer1.setInterval(20);
  second.Start({});
  EXPECT_THAT(dialogs.Shown(), IsEmpty());
  EXPECT_EQ(second.ChildCount(), 1);
  EXPECT_EQ(StateFiles(".journal").size(), 1u);
}

TEST_F(RecoveryTest, AFileChangedSinceIsNamedAndItsJournalKept) {
  const std::string letter = dir.Write("letter.txt", "world\r\n");
  StartUp({letter});
  Type(*form->ActiveChild(), "hello ");
  EndWithoutClosing();
  // The journal holds only the typing of "hello " and relies on the file for the rest, so with
  // other content in the file the text cannot be put together.
  dir.Write("letter.txt", "changed elsewhere\r\n");

  NewEditor();
  dialogs.AcknowledgeMessage();
  StartUp({});
  EXPECT_THAT(Captions(), ElementsAre("No name"));
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_THAT(dialogs.Last().text, HasSubstr("cannot be brought back"));
  EXPECT_THAT(dialogs.Last().text, HasSubstr(letter));
  // The search covers the whole state home, so the journal is found wherever the start has put it.
  EXPECT_EQ(StateFiles(".journal").size(), 1u);
}

// Each way of a normal end, after the journals were written.
enum class NormalEnd { Saved, ClosedDecliningTheChanges, ProgramEndedAfterEveryWindowAgreed };

const char* NameOf(NormalEnd end) {
  switch (end) {
    case NormalEnd::Saved:
      return "Saved";
    case NormalEnd::ClosedDecliningTheChanges:
      return "ClosedDecliningTheChanges";
    case NormalEnd::ProgramEndedAfterEveryWindowAgreed:
      return "ProgramEndedAfterEveryWindowAgreed";
  }
  // Reached only by a value outside the enumeration. The switch has no default, so a compiler can
  // warn when a new way of ending is left out.
  return "";
}
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// NormalEnd. Without it a failure would show the parameter as a bare value.
void PrintTo(NormalEnd end, std::ostream* os) {
  *os << NameOf(end);
}

class NormalEndTest : public RecoveryTest, public ::testing::WithParamInterface<NormalEnd> {};

TEST_P(NormalEndTest, LeavesNoRecoveryData) {
  StartUp({});
  TMDIChild& window = NewDocument();
  Type(window, "text");
  form->Recovery().WriteAll();
  // The journal must be there before the end; otherwise finding none afterwards would prove
  // nothing.
  ASSERT_EQ(StateFiles(".journal").size(), 1u);
  switch (GetParam()) {
    case NormalEnd::Saved:
      // In each case the answer is set up before the step that asks for it, since the question
      // comes while that step runs.
      dialogs.ChooseSaveFile(dir.File("saved.txt"));
      form->FileSaveItemClick();
      break;
    case NormalEnd::ClosedDecliningTheChanges:
      dialogs.AnswerAsk(Answer::No);
      window.close();
      break;
    case NormalEnd::ProgramEndedAfterEveryWindowAgreed:
      dialogs.AnswerAsk(Answer::No);
      form->close();
      break;
  }
  Settle();
  // A write after the end must not bring a journal back for a document that is saved or gone.
  form->Recovery().WriteAll();
  EXPECT_THAT(StateFiles(".journal"), IsEmpty());
  // The session's folder goes only with the form, so it is looked for after the reset. The
  // recovery folder itself stays, empty.
  form.reset();
  EXPECT_TRUE(fs::is_empty(StateFolderPath() + "/recovery")) << "the session's folder goes too";
}

std::string EndName(const ::testing::TestParamInfo<NormalEnd>& info) {
  return NameOf(info.param);
}

INSTANTIATE_TEST_SUITE_P(Ends, NormalEndTest,
                         ::testing::Values(NormalEnd::Saved, NormalEnd::ClosedDecliningTheChanges,
                                           NormalEnd::ProgramEndedAfterEveryWindowAgreed),
                         EndName);

}  // namespace
}  // namespace kestal::testing
