// The recovery folder as a hostile or broken machine leaves it: every planted or damaged state
// below, what the next start shows for it and what it leaves on disk. Nothing planted is followed,
// waited on, trusted, changed or deleted; a journal gives back all it holds whole, and one that
// gives back less, or nothing, is set aside under the name the message gives.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QTest>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "core/document/change_journal.h"
#include "core/state_folder.h"
#include "platform/text/text_control.h"
#include "tests/shell/shell_fixture.h"

namespace kestal::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

namespace fs = std::filesystem;

// Given to chown as both owner and group, which only root may do, so each use sits behind a
// geteuid check.
constexpr uid_t kOtherUser = 65534;

// A journal as an editor writes it for a document of no file: a header, then a record per burst of
// typing, each at the end of the text. ends holds where each record ends, texts the text then.
struct PlantedJournal {
  std::string bytes;
  // ends[0] is where the header ends, so record k, counted from 1, fills the bytes from ends[k -
  // 1] up to ends[k]. There is one entry more than there are bursts.
  std::vector<std::size_t> ends;
  // Runs parallel to ends: texts[k] is the text after k records, and texts[0] is empty.
  std::vector<std::string> texts;
};

// Lets a real store and journal make the records: each burst goes into the store, the journal
// observes it, and what it recorded is taken out at once. Entry 0 of ends and texts stands for the
// header alone.
PlantedJournal JournalOf(const std::vector<std::string>& bursts, JournalHeader header = {}) {
  TextStore store;
  ChangeJournal journal(store);
  store.SetObserver(&journal);
  if (header.name.empty()) header.name = "No name";
  PlantedJournal planted{EncodeHeader(header), {}, {}};
  planted.ends.push_back(planted.bytes.size());
  planted.texts.emplace_back();
  for (const std::string& burst : bursts) {
    store.Replace(store.Length(), 0, {burst});
    // Closes the burst's undo group before its records are taken, so that the next burst starts a
    // group of its own.
    store.CloseUndoGroup();
    planted.bytes += journal.TakeRecords();
    planted.ends.push_back(planted.bytes.size());
    planted.texts.push_back(planted.texts.back() + burst);
  }
  // journal is declared after store and so is destroyed first. Detaching it keeps the store from
  // holding a pointer to an observer that is gone.
  store.SetObserver(nullptr);
  return planted;
}

// Bursts(3) gives "f", " burst1" and " burst2", which add up to "f burst1 burst2". The first burst
// is there even when n is 0.
std::vector<std::string> Bursts(int n) {
  std::vector<std::string> bursts{"f"};
  for (int k = 1; k < n; ++k) bursts.push_back(" burst" + std::to_string(k));
  return bursts;
}

// A frame of this version around payload, with a CRC-32C of the test's own (bit by bit), so that
// a record of any kind can be planted whole.
std::string Framed(const std::string& payload) {
  std::string length(8, '\0');
  // The length goes low byte first: the 5 bytes of "Zwhat" give 05 and then seven zero bytes.
  for (int k = 0; k < 8; ++k) length[k] = static_cast<char>(payload.size() >> (8 * k));
  std::uint32_t crc = ~0u;
  // The checksum runs over the length bytes as well as the payload, so a frame whose length alone
  // is altered no longer fits it either.
  for (const char c : length + payload) {
    // Where char is signed, a byte of 0x80 or more would be sign-extended without this cast and
    // would disturb the upper 24 bits of crc.
    crc ^= static_cast<unsigned char>(c);
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ ((crc & 1) ? 0x82f63b78u : 0);
  }
  crc = ~crc;
  // A frame is 8 bytes of length, 4 of checksum, then the payload, which therefore starts at
  // offset 12. Framed("Zwhat") is 17 bytes long.
  std::string out = length;
  for (int k = 0; k < 4; ++k) out.push_back(static_cast<char>(crc >> (8 * k)));
  return out + payload;
}

// Writes v in 8 bytes, low byte first: U64(7) is 07 and seven zero bytes, and U64(1ULL << 50) is
// zero but for a 04 in its seventh byte.
std::string U64(std::uint64_t v) {
  std::string out;
  for (int k = 0; k < 8; ++k) out.push_back(static_cast<char>(v >> (8 * k)));
  return out;
}

// The text a journal of a document of no file gives back.
std::string Replayed(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  // The bracketed answers take the place of a text, so a caller that polls for a certain text just
  // goes on waiting, and a failed comparison prints the reason.
  if (fd < 0) return "(no journal)";
  const LoadedJournal loaded = LoadJournal(fd);
  ::close(fd);
  const std::optional<ReadJournalResult> journal = ReadJournal(loaded.bytes);
  if (!journal) return "(not a journal)";
  TextStore store;
  for (const std::string_view record : journal->records) ReplayRecord(record, store);
  std::string text;
  for (const std::string& piece : store.Extract(0, store.Length())) text += piece;
  return text;
}

// Lays out what an ended run leaves before an editor exists. The constructor drops the fixture's
// form and makes session-Ended1, a test plants its damage there or above it, and only then does
// Start create the editor that meets it.
class PlantedStateTest : public ShellTest {
 protected:
  PlantedStateTest() {
    form.reset();  // what is planted is there before the editor starts
    // XDG_STATE_HOME has to be set by now, since a path cannot be made from a null pointer.
    state_ = std::getenv("XDG_STATE_HOME");
    run_ = state_ / "kestal-notepad/recovery/session-Ended1";
    fs::create_directories(run_);
    // create_directories leaves the modes to the umask, so session-Ended1, recovery and
    // kestal-notepad are each set to 0700. The loop stops before state_ itself, which keeps its
    // mode.
    for (fs::path p = run_; p != state_; p = p.parent_path()) ::chmod(p.c_str(), 0700);
    // Written and closed again, so no process holds a lock on it when the editor starts.
    WriteFile(run_ / "lock", "");
  }

  static void WriteFile(const fs::path& path, const std::string& bytes) {
    // The mode counts only when the file is created; a file that is already there is cut to
    // nothing and keeps its mode.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    // A failed ASSERT returns from this function alone: the test is marked as failed but goes on.
    ASSERT_GE(fd, 0) << path;
    ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    ::close(fd);
  }

  // The next editor's start, answering the one message it is to show.
  void Start(bool saysSomething = true) {
    form = std::make_unique<TMainForm>(app);
    form->SetAboutBox(*about);
    // The answer is set up before StartUp, because the message can come while StartUp runs. Tests
    // whose start has nothing to tell pass false.
    if (saysSomething) dialogs.AcknowledgeMessage();
    StartUp({});
  }
  std::string Message() const {
    // With nothing shown this is an empty string, which fails a HasSubstr check but passes a
    // Not(HasSubstr) one.
    return dialogs.Shown().empty() ? std::string() : dialogs.Last().text;
  }
  // The files set aside in the recovery folder.
  std::vector<fs::path> Kept() const {
    // The order of a directory listing is unspecified, so the tests check that there is exactly
    // one kept file before they use the first.
    std::vector<fs::path> kept;
    for (const auto& entry : fs::directory_iterator(state_ / "kestal-notepad/recovery")) {
      if (entry.path().filename().string().starts_with("kept-")) kept.push_back(entry.path());
    }
    return kept;
  }
  std::string Journal() const { return (run_ / "document-1.journal").string(); }

  fs::path state_;
  fs::path run_;
};

// The damaged journals: what comes back, and the message, and that the bytes are kept whole.
struct DamageCase {
  // Becomes the end of the test's name through DamageName, so it may hold only letters, digits and
  // underscores, and no two cases may share it.
  const char* name;
  // Makes the journal's bytes from a good one of 36 records.
  std::function<std::string(const PlantedJournal&)> damage;
  // The text that comes back, or nothing: no window.
  std::function<std::optional<std::string>(const PlantedJournal&)> back;
  // What the message says of it.
  std::function<std::string(const PlantedJournal&)> says;
};

const DamageCase kDamages[] = {
    {"ByteFlippedInSecondRecord",
     [](const PlantedJournal& j) {
       std::string b = j.bytes;
       // The second record starts at ends[1] and its payload 12 bytes later, so this flips one bit
       // in the payload's third byte. The length stays right and the checksum no longer fits. Only
       // the first record, "f", comes back, and the message gives the start of the bad record, not
       // the flipped byte.
       b[j.ends[1] + 14] ^= 0x20;
       return b;
     },
     [](const PlantedJournal& j) { return std::optional(j.texts[1]); },
     [](const PlantedJournal& j) { return "damaged at byte " + std::to_string(j.ends[1]); }},
    {"CutInHalf", [](const PlantedJournal& j) { return j.bytes.substr(0, j.bytes.size() / 2); },
     [](const PlantedJournal& j) {
       // Counts the records that end within the first half. With ends of 10, 30, 50 and 70 the cut
       // is at 35: the record ending at 30 fits, the one ending at 50 does not, so whole is 1 and
       // texts[1] is expected. The last entry of ends is the full size, which stops the loop.
       std::size_t whole = 0;
       while (j.ends[whole + 1] <= j.bytes.size() / 2) ++whole;
       return std::optional(j.texts[whole]);
     },
     [](const PlantedJournal&) { return std::string("brought back up to a damaged part"); }},
    {"ZeroFilled", [](const PlantedJournal& j) { return std::string(j.bytes.size(), '\0'); },
     [](const PlantedJournal&) { return std::optional<std::string>(); },
     [](const PlantedJournal&) { return std::string("damaged at byte 0"); }},
    {"HeaderCut", [](const PlantedJournal& j) { return j.bytes.substr(0, j.ends[0] - 3); },
     [](const PlantedJournal&) { return std::optional<std::string>(); },
     [](const PlantedJournal&) { return std::string("damaged at byte 0"); }},
    {"HeaderFlipped",
     [](const PlantedJournal& j) {
       std::string b = j.bytes;
       // The flipped byte is the 21st, yet byte 0 is expected in the message, because that is
       // where the header starts. Without a sound header none of the 36 records is brought back.
       b[20] ^= 1;
       return b;
     },
     [](const PlantedJournal&) { return std::optional<std::string>(); },
     [](const PlantedJournal&) { return std::string("damaged at byte 0"); }},
    {"FirstVersionsFormat",
     [](const PlantedJournal&) {
       // Its frames held an 8-byte length and an 8-byte checksum, then the header's kind and magic.
       const std::string payload = "H" + U64(0x314c4e524a4b534bULL) + U64(7) + "No name";
       // With an 8-byte checksum the payload starts at offset 16 instead of 12; here it is 24
       // bytes long and the whole journal 40. The message must tell another format from damage, so
       // no byte position is expected.
       return U64(payload.size()) + U64(0x1234) + payload;
     },
     [](const PlantedJournal&) { return std::optional<std::string>(); },
     [](const PlantedJournal&) { return std::string("written in another version's format"); }},
    {"RecordOfUnknownKind",
     [](const PlantedJournal& j) { return j.bytes.substr(0, j.ends[2]) + Framed("Zwhat"); },
     [](const PlantedJournal& j) { return std::optional(j.texts[2]); },
     [](const PlantedJournal& j) { return "damaged at byte " + std::to_string(j.ends[2]); }},
    {"PieceCountOfTwoToTheFifty",
     [](const PlantedJournal& j) {
       // Length and checksum are right, so only the payload's content can give this record away:
       // it is 25 bytes long and promises 1 << 50 pieces with none behind the count. The reader
       // has to refuse the count and not make room for it.
       return j.bytes.substr(0, j.ends[1]) + Framed("R" + U64(0) + U64(0) + U64(1ULL << 50));
     },
     [](const PlantedJournal& j) { return std::optional(j.texts[1]); },
     [](const PlantedJournal& j) { return "damaged at byte " + std::to_string(j.ends[1]); }},
};

class DamagedJournalTest : public PlantedStateTest, public ::testing::WithParamInterface<int> {};

TEST_P(DamagedJournalTest, GivesBackWhatItHoldsWholeAndIsKeptAsItWas) {
  // The parameter is an index into kDamages, whose functions get the same undamaged journal for
  // making the bytes and for working out what is expected of them.
  const DamageCase& c = kDamages[GetParam()];
  const PlantedJournal good = JournalOf(Bursts(36));
  const std::string bytes = c.damage(good);
  WriteFile(Journal(), bytes);
  Start();

  const std::optional<std::string> back = c.back(good);
  // Window 0 is the one the start opens by itself; a document that is brought back comes after it
  // as window 1.
  ASSERT_EQ(form->ChildCount(), back ? 2 : 1);
  if (back) {
    EXPECT_EQ(Text(*form->Children()[1]), *back);
    EXPECT_TRUE(form->Children()[1]->Memo1->Modified());
    EXPECT_THAT(Message(), HasSubstr("No name 2 (brought back up to a damaged part"));
    // The remark about the damaged part belongs to the window title and the message only. Caption
    // stays free of it, so it cannot end up in a file name.
    EXPECT_EQ(form->Children()[1]->windowTitle(), "No name 2 (brought back up to a damaged part)");
    EXPECT_EQ(form->Children()[1]->Caption(), "No name 2") << "its name for a save is its own";
  }
  EXPECT_THAT(Message(), HasSubstr(c.says(good)));
  EXPECT_THAT(Message(), HasSubstr(Journal()));
  const std::vector<fs::path> kept = Kept();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_THAT(Message(), HasSubstr(kept[0].string()));
  if (back) {
    // The line breaks at both ends pin down the whole line: the title's remark and the journal's
    // new place stand in one pair of brackets, with nothing after them.
    EXPECT_THAT(Message(), HasSubstr("\nNo name 2 (brought back up to a damaged part; the journal "
                                     "is kept as " +
                                     kept[0].string() + ")\n"));
  }
  // Together with the next check this shows a move: the same bytes under the kept- name, and
  // nothing left under the old one.
  EXPECT_EQ(TempDir::Read(kept[0].string()), bytes) << "never cut or rewritten";
  EXPECT_FALSE(fs::exists(Journal()));
}

std::string DamageName(const ::testing::TestParamInfo<int>& info) {
  return kDamages[info.param].name;
}

// The range has to match the eight entries of kDamages: a case added without raising it never
// runs, and a higher end would read past the array.
INSTANTIATE_TEST_SUITE_P(Damages, DamagedJournalTest, ::testing::Range(0, 8), DamageName);

TEST_F(PlantedStateTest, AWholeJournalComesBackAndIsTakenOverQuietly) {
  const PlantedJournal good = JournalOf(Bursts(36));
  WriteFile(Journal(), good.bytes);
  Start();
  ASSERT_EQ(form->ChildCount(), 2);
  EXPECT_EQ(Text(*form->Children()[1]), good.texts.back());
  // A message is still answered in Start, since unsaved text came back, but it must not speak of
  // damage, and no journal is set aside.
  EXPECT_THAT(Message(), Not(HasSubstr("damaged")));
  EXPECT_TRUE(Kept().empty());
  EXPECT_FALSE(fs::exists(run_)) << "the ended run's folder is settled";
}

TEST_F(PlantedStateTest, AHugeSparseJournalIsReadOnlyAsFarAsItHoldsData) {
  const PlantedJournal good = JournalOf(Bursts(3));
  WriteFile(Journal(), good.bytes);
  // Stretches the file to 2 GiB, 2147483648 bytes, without writing data: what follows the good
  // records reads as zeros. The shift is done in off_t because 2 << 30 does not fit an int of 32
  // bits.
  ASSERT_EQ(::truncate(Journal().c_str(), off_t{2} << 30), 0);
  Start();
  ASSERT_EQ(form->ChildCount(), 2);
  EXPECT_EQ(Text(*form->Children()[1]), good.texts.back());
  // The zeros begin right after the last good record, so the damage is reported there and all
  // three bursts still come back.
  EXPECT_THAT(Message(), HasSubstr("damaged at byte " + std::to_string(good.bytes.size())));
  ASSERT_EQ(Kept().size(), 1u);
  // The full size shows that the journal was set aside as it was, not written anew from the part
  // that was read.
  EXPECT_EQ(fs::file_size(Kept()[0]), std::uintmax_t{2} << 30);
}

TEST_F(PlantedStateTest, AJournalWhoseFileChangedComesBackFromItsLastSnapshot) {
  const std::string letter = dir.Write("letter.txt", "world\r\n");
  JournalHeader header;
  header.name = letter;
  header.hasFile = true;
  header.base = JournalHeader::Base::File;
  // Has to be taken before letter.txt is written again below: the header must describe the file as
  // it was when the journal was made.
  header.file = *IdentifyFile(letter);
  TextStore store;
  store.Replace(0, 0, {"whole text"});
  // The snapshot holds the whole text, so this journal can do without the file although its header
  // names it as the base.
  WriteFile(Journal(), EncodeHeader(header) + EncodeSnapshot(store));
  // This journal has the same header but holds only the typing of "typed". What was around it
  // stood in the file, so once that changes the text cannot be rebuilt.
  WriteFile(run_ / "document-2.journal", JournalOf({"typed"}, header).bytes);
  dir.Write("letter.txt", "changed by another program\r\n");
  Start();

  ASSERT_EQ(form->ChildCount(), 2);
  // Neither the old nor the new content of letter.txt: the text comes from the snapshot alone.
  EXPECT_EQ(Text(*form->Children()[1]), "whole text");
  EXPECT_EQ(form->Children()[1]->Caption(), letter);
  EXPECT_THAT(Message(), HasSubstr("because their files have changed since:\n\n" + letter +
                                   " (the journal is kept as"));
  ASSERT_EQ(Kept().size(), 1u) << "the one without a copy of its text is kept";
  EXPECT_THAT(Message(), HasSubstr(Kept()[0].string()));
}

// Planted where a journal belongs: never followed, waited on or read, and left where it is.
enum class Plant { SymlinkToFile, Fifo, FifoReplacement, Foreign, Unreadable };

// Each kind of plant sets its own path and the end of the message expected for it; the checks
// after the switch are common to all kinds.
class PlantedJournalTest : public PlantedStateTest, public ::testing::WithParamInterface<Plant> {};

TEST_P(PlantedJournalTest, IsNamedAndLeftAlone) {
  // Foreign can be planted only by root, and Unreadable means nothing to root, so a run of the
  // suite skips exactly one of the two.
  const bool root = ::geteuid() == 0;
  const std::string victim = dir.Write("victim.txt", std::string(2068, 'v'));
  std::string planted = Journal();
  std::string says;
  switch (GetParam()) {
    case Plant::SymlinkToFile:
      fs::create_symlink(victim, planted);
      says = " is a symbolic link";
      break;
    case Plant::Fifo:
      // A plain open of a FIFO for reading waits until someone opens it for writing. Nobody does
      // here, so a start that opened it that way would hang.
      ASSERT_EQ(::mkfifo(planted.c_str(), 0600), 0);
      says = " is not a regular file";
      break;
    case Plant::FifoReplacement:
      // The new content of a journal is first written beside it under the .new name, so what
      // stands there is looked at as well.
      planted += ".new";
      ASSERT_EQ(::mkfifo(planted.c_str(), 0600), 0);
      says = " is not a regular file";
      break;
    case Plant::Foreign:
      if (!root) GTEST_SKIP() << "a second user needs root to plant";
      WriteFile(planted, JournalOf({"forged"}).bytes);
      ASSERT_EQ(::chown(planted.c_str(), kOtherUser, kOtherUser), 0);
      says = " belongs to another user";
      break;
    case Plant::Unreadable:
      if (root) GTEST_SKIP() << "root reads a file of mode 000";
      WriteFile(planted, JournalOf({"mine"}).bytes);
      ::chmod(planted.c_str(), 0);
      // Unlike the other endings this one is the system's own error text, set after the path and a
      // colon.
      says = ": Permission denied";
      break;
  }
  Start();
  EXPECT_EQ(form->ChildCount(), 1);
  EXPECT_THAT(Message(), HasSubstr("cannot be brought back"));
  EXPECT_THAT(Message(), HasSubstr(planted + says));
  // symlink_status looks at the link itself; exists on the bare path would ask about the file it
  // points at.
  EXPECT_TRUE(fs::exists(fs::symlink_status(planted))) << "left where it is";
  EXPECT_EQ(TempDir::Read(victim), std::string(2068, 'v'));

  // Typing in this run writes its own journal, never through what was planted.
  Type(*form->Children()[0], "typed");
  // Has the journal written now, so that the check below covers the writing as well as the start.
  form->Recovery().WriteAll();
  EXPECT_EQ(TempDir::Read(victim), std::string(2068, 'v'));
}

INSTANTIATE_TEST_SUITE_P(Plants, PlantedJournalTest,
                         ::testing::Values(Plant::SymlinkToFile, Plant::Fifo,
                                           Plant::FifoReplacement, Plant::Foreign,
                                           Plant::Unreadable));

TEST_F(PlantedStateTest, AnUnreadableRunFolderIsNamedAndNotChanged) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads a folder of mode 000";
  WriteFile(Journal(), JournalOf({"mine"}).bytes);
  ::chmod(run_.c_str(), 0);
  Start();
  ::chmod(run_.c_str(), 0700);
  EXPECT_THAT(Message(), HasSubstr(run_.string() + ": Permission denied"));
  // This works only because the mode was put back to 0700 first: nothing can be looked up in a
  // folder of mode 000.
  EXPECT_TRUE(fs::exists(Journal()));
}

// The levels above the journals, planted: the editor goes on without recovery and says so once.
TEST_F(PlantedStateTest, AnEditorFolderThatIsALinkIsNotUsedAndTheUserIsTold) {
  fs::remove_all(state_ / "kestal-notepad");
  const fs::path elsewhere = dir.Path() / "elsewhere";
  fs::create_directory(elsewhere);
  // Set outright, so that the umask has no say and the check below can tell whether the start
  // narrowed the folder through the link.
  fs::permissions(elsewhere, static_cast<fs::perms>(0755));
  fs::create_directory_symlink(elsewhere, state_ / "kestal-notepad");
  Start();
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_THAT(Message(), HasSubstr("no recovery folder can be used"));
  EXPECT_THAT(Message(), HasSubstr((state_ / "kestal-notepad").string() + " is a symbolic link"));
  EXPECT_TRUE(fs::is_empty(elsewhere));
  EXPECT_EQ(fs::status(elsewhere).permissions(), static_cast<fs::perms>(0755));

  // An in-place save needs the state folder for its new text: it is refused, saying why.
  const std::string linked = dir.Write("linked.txt", "old\r\n");
  // With a second name the file has to be saved in place: putting a new file under linked.txt
  // would leave second-name.txt with the old text.
  fs::create_hard_link(linked, dir.File("second-name.txt"));
  TMDIChild& window = form->OpenChild(false, linked);
  Type(window, "new ");
  dialogs.AcknowledgeError();
  app.Run([this] { form->FileSaveItemClick(); });
  Settle();
  EXPECT_THAT(dialogs.Last().text,
              HasSubstr(linked + " cannot be saved in place without a recovery folder"));
  EXPECT_EQ(TempDir::Read(linked), "old\r\n");
}

TEST_F(PlantedStateTest, AFolderThatCanBeUsedAgainIsTakenAndTheUserIsTold) {
  fs::remove_all(state_ / "kestal-notepad");
  fs::create_directory_symlink(dir.Path(), state_ / "kestal-notepad");
  Start();
  ASSERT_THAT(Message(), HasSubstr("no recovery folder can be used"));
  Type(*form->Children()[0], "kept from now on");
  // Removes the link and not the folder it points at, which is the test's own.
  fs::remove(state_ / "kestal-notepad");
  fs::create_directory(state_ / "kestal-notepad");
  ::chmod((state_ / "kestal-notepad").c_str(), 0700);
  dialogs.AcknowledgeMessage();
  // Counts both messages: the one from Start and the one that tells of the folder's return.
  // qWaitFor runs the event loop, so the editor finds the folder by itself, with no further
  // typing.
  ASSERT_TRUE(QTest::qWaitFor([this] { return dialogs.Shown().size() == 2; }, 10000));
  EXPECT_THAT(Message(), HasSubstr("again"));
  form->Recovery().WriteAll();
  // The text was typed while there was no folder to write to, and it is in the journal all the
  // same.
  EXPECT_EQ(Replayed(form->Recovery().Folder() + "/document-1.journal"), "kept from now on");
}

TEST_F(PlantedStateTest, JournalsThatCannotBeWrittenAreToldOnceAndAgainWhenTheyCan) {
  // The planted run holds a lock file but no journal, so there is nothing to bring back and no
  // message to answer.
  Start(false);
  const std::string folder = form->Recovery().Folder();
  fs::remove_all(folder);  // as a full disk or a folder taken away
  TMDIChild& window = *form->Children()[0];
  Type(window, "lost ");
  form->Recovery().WriteAll();
  Type(window, "still ");
  // The second write fails like the first, after a new change, and must not lead to a second
  // message.
  form->Recovery().WriteAll();
  dialogs.AcknowledgeMessage();
  ASSERT_TRUE(QTest::qWaitFor([this] { return !dialogs.Shown().empty(); }, 10000));
  EXPECT_THAT(Message(), HasSubstr("recovery folder " + folder + " cannot be written"));
  EXPECT_EQ(dialogs.Shown().size(), 1u) << "once";

  fs::create_directory(folder);
  Type(window, "kept ");
  form->Recovery().WriteAll();
  dialogs.AcknowledgeMessage();
  ASSERT_TRUE(QTest::qWaitFor([this] { return dialogs.Shown().size() == 2; }, 10000));
  EXPECT_THAT(Message(), HasSubstr("again"));
  // Each typing lands at the start of the text: "lost ", then "still lost ", then "kept still lost
  // ". The journal must therefore hold what was typed during the failed writes too.
  EXPECT_TRUE(QTest::qWaitFor(
      [&folder] { return Replayed(folder + "/document-1.journal") == "kept still lost "; }, 10000))
      << Replayed(folder + "/document-1.journal");
}

TEST_F(PlantedStateTest, ARecoveryFolderThatIsAFifoIsNotUsedAndTheUserIsTold) {
  fs::remove_all(state_ / "kestal-notepad/recovery");
  ASSERT_EQ(::mkfifo((state_ / "kestal-notepad/recovery").c_str(), 0600), 0);
  Start();
  EXPECT_THAT(Message(),
              HasSubstr((state_ / "kestal-notepad/recovery").string() + " is not a folder"));
  EXPECT_TRUE(fs::is_fifo(state_ / "kestal-notepad/recovery"));
}

TEST_F(PlantedStateTest, ASavesFolderThatIsALinkIsNotUsedAndWhatItPointsAtStays) {
  const fs::path elsewhere = dir.Path() / "games";
  fs::create_directory(elsewhere);
  // Both files are named like those of a save, and this one starts with the word a save's note
  // starts with, so a start that went through the link could take them for its own.
  WriteFile(elsewhere / "game.save", "kestal-save");
  WriteFile(elsewhere / "game.text", "progress");
  fs::create_directory_symlink(elsewhere, state_ / "kestal-notepad/saves");
  Start();
  EXPECT_THAT(Message(),
              HasSubstr((state_ / "kestal-notepad/saves").string() + " is a symbolic link"));
  EXPECT_EQ(TempDir::Read((elsewhere / "game.save").string()), "kestal-save");
  EXPECT_EQ(TempDir::Read((elsewhere / "game.text").string()), "progress");
}

TEST_F(PlantedStateTest, ASavesFolderOthersMayWriteInIsNotTrusted) {
  const std::string victim = dir.Write("victim.txt", "the victim's text");
  struct stat st {};
  ASSERT_EQ(::stat(victim.c_str(), &st), 0);
  const fs::path saves = state_ / "kestal-notepad/saves";
  fs::create_directory(saves);
  // chmod is not subject to the umask, so the folder really is open to everyone.
  ASSERT_EQ(::chmod(saves.c_str(), 0777), 0);
  // A complete note of a save in place, naming the victim's file by its device and inode.
  std::string note;
  for (const std::string& field :
       {std::string("kestal-save"), std::string("place"), std::to_string(st.st_dev),
        std::to_string(st.st_ino), victim, std::string("8")}) {
    // Ends each of the six fields with a zero byte. The character '\0' is needed: the string "\0"
    // would count as empty and add nothing.
    note += field + '\0';
  }
  WriteFile(saves / "0123456789abcdef.save", note);
  WriteFile(saves / "0123456789abcdef.text", "attacker");
  // As root the folder and its files also go to another user; otherwise they stay the test's own
  // and only the mode of 0777 speaks against them.
  if (::geteuid() == 0) {
    for (const char* name : {"0123456789abcdef.save", "0123456789abcdef.text"}) {
      ASSERT_EQ(::chown((saves / name).c_str(), kOtherUser, kOtherUser), 0);
    }
    ASSERT_EQ(::chown(saves.c_str(), kOtherUser, kOtherUser), 0);
  }
  Start();
  // The note was not acted on, although its device and inode do fit the file.
  EXPECT_EQ(TempDir::Read(victim), "the victim's text");
  EXPECT_THAT(Message(), HasSubstr(saves.string()));
  EXPECT_EQ(fs::status(saves).permissions(), fs::perms::all) << "a foreign folder is not narrowed";
  EXPECT_TRUE(fs::exists(saves / "0123456789abcdef.save"));
}

// A FIFO and a symbolic link at every level and file of the state folder: the start neither hangs
// nor follows it, and leaves it where it is, and names it in its message.
struct Level {
  const char* name;
  const char* path;  // under the state home; "" for the state home itself
};

// RunFolder takes session-Ended2, which the fixture does not make, so it stands beside a sound
// session-Ended1. The other entries replace something on the fixture's own path or in saves, or
// fill a free name there.
const Level kEveryLevel[] = {
    {"StateHome", ""},
    {"EditorFolder", "kestal-notepad"},
    {"RecoveryFolder", "kestal-notepad/recovery"},
    {"RunFolder", "kestal-notepad/recovery/session-Ended2"},
    {"RunLock", "kestal-notepad/recovery/session-Ended1/lock"},
    {"Journal", "kestal-notepad/recovery/session-Ended1/document-1.journal"},
    {"Replacement", "kestal-notepad/recovery/session-Ended1/document-1.journal.new"},
    {"SavesFolder", "kestal-notepad/saves"},
    {"SaveNote", "kestal-notepad/saves/0123456789abcdef.save"},
};

class EveryLevelTest : public PlantedStateTest,
                       public ::testing::WithParamInterface<std::tuple<int, bool>> {};

TEST_P(EveryLevelTest, AFifoOrALinkIsNeitherWaitedOnNorFollowed) {
  const Level& level = kEveryLevel[std::get<0>(GetParam())];
  const bool link = std::get<1>(GetParam());
  // The save note needs its folder to exist, and with mode 0700, so that what is planted inside is
  // the only thing to object to.
  fs::create_directories(state_ / "kestal-notepad/saves");
  ::chmod((state_ / "kestal-notepad/saves").c_str(), 0700);
  // Joining an empty path would add a slash at the end, and a path ending in a slash names what a
  // link points at and not the link.
  const fs::path planted = std::string(level.path).empty() ? state_ : state_ / level.path;
  // What a link points at: a folder or a file with something in it that must stay.
  const fs::path target = dir.Path() / "target";
  // Tells folders from files by the missing extension. The lock file has none either and so is
  // excluded by name.
  const bool folderLevel =
      !fs::path(level.path).has_extension() && level.name != std::string("RunLock");
  if (folderLevel) {
    fs::create_directories(target);
    WriteFile(target / "document-1.journal", JournalOf({"theirs"}).bytes);
    WriteFile(target / "lock", "");
  } else {
    WriteFile(target, JournalOf({"theirs"}).bytes);
  }
  const std::string targetBefore = folderLevel ? "" : TempDir::Read(target.string());
  std::error_code ignored;
  // Takes away what the fixture put at this level, with all below it. An error is ignored because
  // anything left over makes the planting below fail.
  fs::remove_all(planted, ignored);
  if (link) {
    fs::create_symlink(target, planted);
  } else {
    ASSERT_EQ(::mkfifo(planted.c_str(), 0600), 0);
  }
  Start();
  // " is not a" is the common start of " is not a folder" and " is not a regular file", so one
  // check serves all levels.
  EXPECT_THAT(Message(),
              HasSubstr(planted.string() + (link ? " is a symbolic link" : " is not a")));
  EXPECT_TRUE(link ? fs::is_symlink(planted) : fs::is_fifo(fs::symlink_status(planted)));
  if (folderLevel) {
    EXPECT_TRUE(fs::exists(target / "document-1.journal")) << "nothing through the link goes";
  } else {
    EXPECT_EQ(TempDir::Read(target.string()), targetBefore) << "nor is changed";
  }
}

std::string LevelName(const ::testing::TestParamInfo<std::tuple<int, bool>>& info) {
  return std::string(std::get<1>(info.param) ? "LinkAs" : "FifoAs") +
         kEveryLevel[std::get<0>(info.param)].name;
}

// Nine levels, each as a FIFO and as a link, make 18 tests. The range has to follow the length of
// kEveryLevel.
INSTANTIATE_TEST_SUITE_P(Levels, EveryLevelTest,
                         ::testing::Combine(::testing::Range(0, 9), ::testing::Bool()), LevelName);

}  // namespace
}  // namespace kestal::testing
