// A save in place that failed part way (a write to the file refused with EIO, in a child process)
// leaves its note, and the file half old, half new. What the next start does with it depends on
// what happened to the file since: a later save ends the note; a file changed by another program,
// replaced, gone or no longer writable is left as it is, and the note's text is handed back to be
// opened as a document.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <functional>

#include "core/save_note.h"
#include "tests/core/failing_calls.h"
#include "tests/core/save_folder_fixture.h"

namespace kestal::testing {
namespace {

constexpr std::uint32_t kFailFrom = 1 << 20;

std::string Lines(char letter, std::size_t bytes) {
  std::string text;
  while (text.size() < bytes) text += std::string(63, letter) + '\n';
  return text;
}

// Whether two texts of some MiB are the same, told without a diff of them.
::testing::AssertionResult Same(const std::string& got, const std::string& wanted) {
  if (got == wanted) return ::testing::AssertionSuccess();
  const auto at = std::mismatch(got.begin(), got.end(), wanted.begin(), wanted.end()).first;
  return ::testing::AssertionFailure()
         << got.size() << " bytes where " << wanted.size() << " were wanted, differing from byte "
         << (at - got.begin());
}

// Sets or clears the immutable flag; false where this process may not.
bool SetImmutable(const std::string& path, bool on) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  int flags = 0;
  bool done = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
  done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  if (fd >= 0) ::close(fd);
  return done;
}

class FailedSaveTest : public SaveFolderTest {
 protected:
  void SetUp() override {
    SaveFolderTest::SetUp();
    file_ = PathOf("doc.txt");
    other_ = PathOf("other.txt");
    WriteFile(file_, old_);
    fs::create_hard_link(file_, other_);
  }
  void TearDown() override { SetImmutable(file_, false); }

  // Saves the first new text in a child whose writes past the first MiB of any file fail: the
  // copy in the state folder is written whole, the file only in part.
  void FailFirstSave() {
    const ChildSave ended = SaveWithFailingCalls(SYS_pwrite64, 3, ArgIs::AtLeast, kFailFrom, EIO,
                                                 [this] { Save(file_, first_); });
    if (ended == ChildSave::NoFilters) GTEST_SKIP() << "no seccomp filters here";
    ASSERT_EQ(ended, ChildSave::Refused) << "the save did not fail";
    ASSERT_TRUE(Same(ReadFile(file_), first_.substr(0, kFailFrom) + old_.substr(kFailFrom)));
    ASSERT_EQ(Notes().size(), 2u);
  }

  const std::string old_ = Lines('o', 3 << 20);
  std::string first_ = Lines('1', 4 << 20);
  const std::string second_ = Lines('2', 2 << 20);
  std::string file_;
  std::string other_;
};

TEST_F(FailedSaveTest, ALaterSaveOfTheFileEndsTheNoteOfTheFailedOne) {
  struct Case {
    const char* name;
    std::function<void()> after;
  };
  const Case cases[] = {
      {"in place", [this] { Save(file_, second_); }},
      {"under its other name", [this] { Save(other_, second_); }},
      {"by replacement",
       [this] {
         fs::remove(other_);
         Save(file_, second_);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(FailFirstSave());
    if (IsSkipped()) return;
    c.after();
    EXPECT_EQ(Notes(), std::set<std::string>{});
    EXPECT_EQ(RepairUnfinishedSaves().size(), 0u);
    EXPECT_TRUE(Same(ReadFile(file_), second_));
    WriteFile(file_, old_);
    if (!fs::exists(other_)) fs::create_hard_link(file_, other_);
  }
}

// Longer than the old text, and shorter: the file is then new, then old, at the old size.
TEST_F(FailedSaveTest, AFileAsTheSaveLeftItIsFinished) {
  for (const std::size_t size : {std::size_t{4} << 20, std::size_t{2} << 20}) {
    SCOPED_TRACE(size);
    first_ = Lines('1', size);
    ASSERT_NO_FATAL_FAILURE(FailFirstSave());
    if (IsSkipped()) return;
    const std::vector<RepairedSave> repaired = RepairUnfinishedSaves();
    ASSERT_EQ(repaired.size(), 1u);
    EXPECT_EQ(repaired[0].target, file_);
    EXPECT_TRUE(repaired[0].finished);
    EXPECT_EQ(repaired[0].keptText, "");
    EXPECT_TRUE(Same(ReadFile(file_), first_));
    EXPECT_TRUE(Same(ReadFile(other_), first_));
    EXPECT_EQ(Notes(), std::set<std::string>{});
    WriteFile(file_, old_);
  }
}

TEST_F(FailedSaveTest, AFileNoLongerAsTheSaveLeftItIsLeftAndTheTextKept) {
  struct Case {
    const char* name;
    // Changes the file after the failed save; false when that cannot be done here.
    std::function<bool()> change;
  };
  const Case cases[] = {
      {"rewritten past the new part, size and times kept",
       [this] {
         struct stat st {};
         const int fd = ::open(file_.c_str(), O_WRONLY | O_CLOEXEC);
         const bool done =
             fd >= 0 && ::fstat(fd, &st) == 0 && ::pwrite(fd, "CHANGED", 7, 2 << 20) == 7;
         const timespec times[2] = {st.st_atim, st.st_mtim};
         const bool timed = fd >= 0 && ::futimens(fd, times) == 0;
         if (fd >= 0) ::close(fd);
         return done && timed;
       }},
      {"cut short", [this] { return ::truncate(file_.c_str(), 1000) == 0; }},
      {"replaced by another file",
       [this] {
         WriteFile(PathOf("new.txt"), "another program's text\n");
         return ::rename(PathOf("new.txt").c_str(), file_.c_str()) == 0;
       }},
      {"its name removed", [this] { return ::unlink(file_.c_str()) == 0; }},
      {"no longer writable",
       [this] {
         return ::chmod(file_.c_str(), 0444) == 0 &&
                (::geteuid() != 0 || SetImmutable(file_, true));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(FailFirstSave());
    if (IsSkipped()) return;
    if (!c.change()) {
      std::cerr << "skipped here, the file cannot be " << c.name << "\n";
    } else {
      const std::string before = fs::exists(file_) ? ReadFile(file_) : "(none)";
      const std::string otherBefore = ReadFile(other_);
      const std::vector<RepairedSave> repaired = RepairUnfinishedSaves();
      ASSERT_EQ(repaired.size(), 1u);
      EXPECT_EQ(repaired[0].target, file_);
      EXPECT_FALSE(repaired[0].finished);
      EXPECT_TRUE(Same(fs::exists(file_) ? ReadFile(file_) : "(none)", before));
      EXPECT_TRUE(Same(ReadFile(other_), otherBefore));
      ASSERT_NE(repaired[0].keptText, "");
      EXPECT_TRUE(Same(ReadFile(repaired[0].keptText), first_));
      // Kept until it is brought back: a start before that finds it again.
      EXPECT_EQ(Notes().size(), 2u);
      EXPECT_EQ(RepairUnfinishedSaves().size(), 1u);
      DropKeptText(repaired[0]);
      EXPECT_EQ(Notes(), std::set<std::string>{});
    }
    SetImmutable(file_, false);
    fs::remove(file_);
    WriteFile(file_, old_);
    fs::remove(other_);
    fs::create_hard_link(file_, other_);
  }
}

// A note of a replacement names the new file to remove should the save not be done; a name that
// no save gives a new file is not removed, whatever the note says.
TEST_F(FailedSaveTest, ANoteOfAReplacementRemovesOnlyANewFileBesideItsTarget) {
  const std::string temp = PathOf(".doc.txt.kestal-0123456789ab");
  const std::string victim = PathOf("victim.txt");
  WriteFile(temp, "new file");
  WriteFile(victim, "someone's file");
  const fs::path notes = state_ / "kestal-notepad/saves";
  fs::create_directories(notes);
  const auto note = [&](const std::string& name, const std::string& removed) {
    WriteFile((notes / name).string(),
              std::string("kestal-save\0temp\0", 17) + removed + '\0' + file_ + '\0');
  };
  note("1.save", victim);
  note("2.save", temp);
  const std::vector<RepairedSave> repaired = RepairUnfinishedSaves();
  ASSERT_EQ(repaired.size(), 1u);
  EXPECT_EQ(repaired[0].target, file_);
  EXPECT_FALSE(fs::exists(temp));
  EXPECT_EQ(ReadFile(victim), "someone's file");
  EXPECT_EQ(Notes(), std::set<std::string>{});
}

}  // namespace
}  // namespace kestal::testing
