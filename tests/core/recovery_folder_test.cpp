// The recovery folder's format: a run claims a locked folder of its own and leaves nothing after a
// normal end; an ended run's folder is found, locked, and settled; a running one is left alone.
#include "core/recovery_folder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/support/temp_dir.h"

namespace kestal {
namespace {

namespace fs = std::filesystem;

// XDG_STATE_HOME is read anew on each call and must be set by then, since a path cannot be built
// from the null getenv returns otherwise.
fs::path Recovery() {
  return fs::path(std::getenv("XDG_STATE_HOME")) / "kestal-notepad/recovery";
}

// Creates the file or empties an existing one. A failed ASSERT leaves only this function, so the
// calling test still runs on.
void Touch(const fs::path& path, const std::string& bytes = "x") {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  ::close(fd);
}

TEST(RecoveryFolder, ARunClaimsALockedFolderAndANormalEndLeavesNothing) {
  // Declared outside the block so that the path can still be checked once the RecoveryFolder is
  // destroyed.
  std::string folder;
  {
    RecoveryFolder own;
    folder = own.Folder();
    ASSERT_FALSE(folder.empty()) << own.Problem().path;
    EXPECT_TRUE(fs::path(folder).filename().string().starts_with("session-"));
    // Both calls draw on one counter, so the second gets 2 although it returns a bare name and not
    // a path.
    EXPECT_EQ(own.NewJournalPath(), folder + "/document-1.journal");
    EXPECT_EQ(own.NewJournalName(), "document-2.journal");
    // flock locks belong to the open file description, so this second open conflicts with the
    // run's lock even within one process.
    const int lock = ::open((folder + "/lock").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(lock, 0);
    EXPECT_NE(::flock(lock, LOCK_EX | LOCK_NB), 0) << "held for as long as the run goes";
    ::close(lock);
    RecoveryFolder other;
    std::vector<StateCheck> refused;
    EXPECT_TRUE(other.TakeEndedRuns(refused).empty()) << "a running one is not an ended one";
    EXPECT_TRUE(refused.empty());
  }
  EXPECT_FALSE(fs::exists(folder));
  EXPECT_TRUE(fs::is_empty(Recovery()));
}

TEST(RecoveryFolder, AnEndedRunIsListedInOrderMovedFromAndSettled) {
  // Built by hand: the lock file is there but nobody holds it, which is what marks the run as
  // ended.
  const fs::path run = Recovery() / "session-Ended1";
  fs::create_directories(run);
  Touch(run / "lock", "");
  // As text "document-10" sorts before "document-2"; the order expected below is by number.
  Touch(run / "document-10.journal");
  Touch(run / "document-2.journal");
  Touch(run / "document-2.journal.new");
  Touch(run / "document-3.journal.new");
  Touch(run / "notes.txt");
  RecoveryFolder own;
  std::vector<StateCheck> refused;
  std::vector<EndedRun> runs = own.TakeEndedRuns(refused);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].Path(), run.string());
  const std::vector<LeftJournal> left = runs[0].Journals();
  // Three from five files: the two for document-2 make one entry, document-3 has only its
  // replacement, and notes.txt is not listed.
  ASSERT_EQ(left.size(), 3u);
  EXPECT_EQ(left[0].name, "document-2.journal");
  EXPECT_TRUE(left[0].journal && left[0].replacement);
  EXPECT_EQ(left[1].name, "document-3.journal");
  EXPECT_FALSE(left[1].hasJournal);
  EXPECT_TRUE(left[1].replacement);
  EXPECT_EQ(left[2].name, "document-10.journal");

  // The number comes from the new owner's counter, so document-2 becomes document-1.
  const std::string moved = runs[0].MoveInto(own, left[0], true);
  EXPECT_EQ(moved, own.Folder() + "/document-1.journal");
  EXPECT_FALSE(fs::exists(run / "document-2.journal")) << "the replaced one goes";
  const std::string kept = runs[0].SetAside(left[1], true);
  EXPECT_EQ(kept, (Recovery() / "kept-Ended1-document-3.journal.new").string());
  runs[0].Remove(left[2]);
  // Destroying the EndedRun comes before the checks on what remains of its folder.
  runs.clear();
  EXPECT_TRUE(fs::exists(run / "notes.txt")) << "what is not the editor's stays, and its folder";

  fs::remove(run / "notes.txt");
  runs = own.TakeEndedRuns(refused);
  runs.clear();
  EXPECT_FALSE(fs::exists(run)) << "nothing but the lock left: settled";
  EXPECT_TRUE(fs::exists(kept));
}

TEST(RecoveryFolder, ARunFolderWithoutItsLockIsNamed) {
  fs::create_directories(Recovery() / "session-NoLock");
  RecoveryFolder own;
  std::vector<StateCheck> refused;
  EXPECT_TRUE(own.TakeEndedRuns(refused).empty());
  // The error names the lock file that could not be opened, not the folder.
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_EQ(refused[0].path, (Recovery() / "session-NoLock/lock").string());
  EXPECT_EQ(refused[0].error, ENOENT);
}

}  // namespace
}  // namespace kestal
