// Saves killed part way, in a child process: once the next start has settled what they left, the
// file holds its whole old text or its whole new text, and nothing is left beside it or in the
// state folder. A second hard link makes a save go in place; without one the file is replaced.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <thread>

#include "core/save_note.h"
#include "tests/core/save_folder_fixture.h"

namespace kestal::testing {
namespace {

using Clock = std::chrono::steady_clock;

struct Way {
  const char* name;
  bool secondName;
};
constexpr Way kWays[] = {{"replaced", false}, {"in place", true}};

// Lines of one letter: an old and a new text that differ at every byte, and in length.
std::string Lines(char letter, std::size_t bytes) {
  std::string line(79, letter);
  line += '\n';
  std::string text;
  text.reserve(bytes + line.size());
  while (text.size() < bytes) text += line;
  return text;
}

class KilledSaveTest : public SaveFolderTest {
 protected:
  void SetUpWay(const Way& way) {
    file_ = PathOf("doc.txt");
    WriteFile(file_, old_);
    expectedNames_ = {"doc.txt"};
    if (way.secondName) {
      fs::create_hard_link(file_, PathOf("other.txt"));
      expectedNames_.insert("other.txt");
    }
  }
  struct Child {
    pid_t pid;
    int marks;  // what the child says: 's' as it starts, 'h' when held, 'd' when done
  };
  // The child saves the new text; hold keeps it waiting, its writer written but not committed.
  Child StartSave(bool hold) const {
    int fds[2];
    if (::pipe(fds) != 0) return {-1, -1};
    const pid_t child = ::fork();
    if (child != 0) {
      ::close(fds[1]);
      return {child, fds[0]};
    }
    ::close(fds[0]);
    const int out = fds[1];
    char mark = 's';
    if (::write(out, &mark, 1) != 1) ::_exit(2);
    try {
      TextFileWriter writer(file_);
      writer.Write(new_);
      if (hold) {
        mark = 'h';
        if (::write(out, &mark, 1) != 1) ::_exit(2);
        ::pause();
      }
      writer.Commit();
    } catch (const FileCreateError&) {
      ::_exit(3);
    }
    mark = 'd';
    ::_exit(::write(out, &mark, 1) == 1 ? 0 : 2);
  }
  // What the next start does, checked: the file is whole, the report matches it, nothing is left.
  void Restart(const std::string& context) {
    SCOPED_TRACE(context);
    const std::vector<RepairedSave> repaired = RepairUnfinishedSaves();
    const std::string text = ReadFile(file_);
    EXPECT_TRUE(text == old_ || text == new_) << "a file of " << text.size() << " bytes";
    for (const RepairedSave& save : repaired) {
      EXPECT_EQ(save.target, file_);
      EXPECT_EQ(save.finished, text == new_);
    }
    EXPECT_EQ(Names(), expectedNames_);
    EXPECT_EQ(Notes(), std::set<std::string>{});
    if (expectedNames_.contains("other.txt")) {
      // Compared whole, not diffed: a diff of texts of some MiB takes more memory than the test.
      EXPECT_TRUE(ReadFile(PathOf("other.txt")) == text) << "the other name differs";
    }
    lastRepaired_ = repaired.size();
  }

  const std::string old_ = Lines('o', 3 << 20);
  const std::string new_ = Lines('n', 5 << 20);
  std::string file_;
  std::set<std::string> expectedNames_;
  std::size_t lastRepaired_ = 0;
};

// Reads the next mark the child sends; 0 once the child is gone without sending it.
char NextMark(int marks) {
  char mark = 0;
  return ::read(marks, &mark, 1) == 1 ? mark : 0;
}

// Ends the child and its pipe; whether it had finished its save.
bool Kill(pid_t child, int marks) {
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  const bool done = NextMark(marks) == 'd';
  ::close(marks);
  return done;
}

TEST_F(KilledSaveTest, KilledAtSeededMomentsTheFileIsWholeAfterTheNextStart) {
  constexpr int kRounds = 16;
  for (const Way& way : kWays) {
    SCOPED_TRACE(way.name);
    SetUpWay(way);
    // The length of a whole save here and now, for the kills to spread over it: the shortest of
    // three, so that one slowed by a busy machine does not put every kill after the save's end.
    auto full = Clock::duration::max();
    for (int timing = 0; timing < 3; ++timing) {
      const Child timed = StartSave(false);
      ASSERT_EQ(NextMark(timed.marks), 's');
      const Clock::time_point start = Clock::now();
      ASSERT_EQ(NextMark(timed.marks), 'd');
      full = std::min(full, Clock::now() - start);
      Kill(timed.pid, timed.marks);
      WriteFile(file_, old_);
    }

    std::mt19937 random(way.secondName ? 7 : 3);
    int cutShort = 0;
    for (int round = 0; round < kRounds; ++round) {
      const auto delay = std::chrono::duration_cast<std::chrono::microseconds>(
          full * std::uniform_real_distribution<double>(0.0, 1.2)(random));
      const Child child = StartSave(false);
      ASSERT_EQ(NextMark(child.marks), 's');
      std::this_thread::sleep_for(delay);
      cutShort += Kill(child.pid, child.marks) ? 0 : 1;
      Restart("round " + std::to_string(round) + ", killed after " + std::to_string(delay.count()) +
              " us");
      WriteFile(file_, old_);
    }
    EXPECT_GT(cutShort, 0) << "no kill came before the save was done";
    fs::remove(PathOf("other.txt"));
  }
}

// Killed while the new text goes over the file in place, at a seeded offset of it: the file is
// then neither text, and the next start finishes the save.
TEST_F(KilledSaveTest, KilledWhileWritingInPlaceTheSaveIsFinishedByTheNextStart) {
  constexpr int kRounds = 12;
  SetUpWay(kWays[1]);
  std::mt19937 random(11);
  int mixed = 0;
  for (int round = 0; round < kRounds; ++round) {
    const auto offset = std::uniform_int_distribution<std::size_t>(0, new_.size() - 1)(random);
    const Child child = StartSave(false);
    ASSERT_EQ(NextMark(child.marks), 's');
    const int fd = ::open(file_.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    pollfd done{.fd = child.marks, .events = POLLIN, .revents = 0};
    char byte = 0;
    for (const Clock::time_point bound = Clock::now() + std::chrono::seconds(30);
         Clock::now() < bound && ::poll(&done, 1, 0) == 0;) {
      if (::pread(fd, &byte, 1, static_cast<off_t>(offset)) == 1 && byte == 'n') break;
    }
    ::close(fd);
    Kill(child.pid, child.marks);
    const std::string before = ReadFile(file_);
    mixed += before != old_ && before != new_ ? 1 : 0;
    Restart("round " + std::to_string(round) + ", killed at byte " + std::to_string(offset));
    WriteFile(file_, old_);
  }
  EXPECT_GT(mixed, 0) << "no kill came while the file was part written";
}

// A save still running is another editor's: a start leaves it alone. Once it is killed, the next
// start undoes it, and reports a save in place.
TEST_F(KilledSaveTest, ARunningSaveIsLeftAloneAndSettledOnceKilled) {
  for (const Way& way : kWays) {
    SCOPED_TRACE(way.name);
    SetUpWay(way);
    const Child child = StartSave(true);
    ASSERT_EQ(NextMark(child.marks), 's');
    ASSERT_EQ(NextMark(child.marks), 'h');
    const std::set<std::string> held = Notes();
    EXPECT_EQ(RepairUnfinishedSaves().size(), 0u);
    EXPECT_EQ(Notes(), held);
    if (way.secondName) {
      EXPECT_FALSE(held.empty());
    }
    EXPECT_FALSE(Kill(child.pid, child.marks));
    Restart("after the kill");
    EXPECT_TRUE(ReadFile(file_) == old_) << "not the old text";
    // A replacement leaves nothing to report where the folder takes unnamed files.
    if (way.secondName) {
      EXPECT_EQ(lastRepaired_, 1u);
    }
    fs::remove(PathOf("other.txt"));
  }
}

}  // namespace
}  // namespace kestal::testing
