// A long open or save shows a window of its own with how far it is, reachable by assistive
// technology as a progress bar and a Cancel push button; Cancel stops an open (the document keeps
// its text) and a save by replacement (the old file stays, no other is left), and a save in place
// shows no Cancel. The QApplication is the one text_control_test.cpp sets up for this program.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <iterator>
#include <string>

#include "core/work_progress.h"
#include "tests/platform/text/slow_store_work.h"
#include "tests/platform/text/text_control_fixture.h"
#include "tests/support/temp_dir.h"

namespace kestal {
namespace {

using testing::TempDir;

class ProgressWindowTest : public TextControlTest {
 protected:
  // Runs command under a SlowStoreWork; whether it stopped with WorkCancelled.
  bool Cancelled(const std::function<void()>& command, WorkProgress::Kind kind, bool cancellable) {
    const SlowStoreWork slow(control_, kind, "big.txt", cancellable, true);
    bool cancelled = false;
    try {
      command();
    } catch (const WorkCancelled&) {
      cancelled = true;
    }
    seen_ = slow.Seen();
    const QString what = kind == WorkProgress::Kind::Reading ? "Opening big.txt" : "Saving big.txt";
    EXPECT_TRUE(seen_.shown);
    EXPECT_EQ(seen_.title, what);
    EXPECT_EQ(seen_.barName, what);
    EXPECT_EQ(ShownProgressWindow(), nullptr);
    return cancelled;
  }

  SeenWindow seen_;
};

std::string BigText() {
  std::string text;
  while (text.size() < (40 << 20)) text += std::string(62, 'x') + "\r\n";
  return text;
}

TEST_F(ProgressWindowTest, CancelStopsAnOpenAndTheDocumentKeepsItsText) {
  const TempDir dir;
  const std::string path = dir.Write("big.txt", BigText());
  SetText({"kept", "text"});
  EXPECT_TRUE(
      Cancelled([&] { control_.Lines().LoadFromFile(path); }, WorkProgress::Kind::Reading, true));
  EXPECT_TRUE(seen_.cancelOffered);
  EXPECT_TRUE(LinesOf(control_) == (Lines{"kept", "text"}));
}

TEST_F(ProgressWindowTest, CancelStopsASaveByReplacementAndTheOldFileStays) {
  const TempDir dir;
  const std::string path = dir.Write("big.txt", "old\r\n");
  control_.Lines().Put(0, std::string(40 << 20, 'n'));
  EXPECT_TRUE(
      Cancelled([&] { control_.Lines().SaveToFile(path); }, WorkProgress::Kind::Writing, true));
  EXPECT_TRUE(seen_.cancelOffered);
  EXPECT_TRUE(TempDir::Read(path) == "old\r\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                          std::filesystem::directory_iterator()),
            1);
}

// A file with a second name is written over in place.
TEST_F(ProgressWindowTest, ASaveInPlaceOffersNoCancelAndCompletes) {
  const TempDir dir;
  const std::string path = dir.Write("big.txt", "old\r\n");
  ASSERT_EQ(::link(path.c_str(), dir.File("other name").c_str()), 0);
  const std::string text(40 << 20, 'n');
  control_.Lines().Put(0, text);
  EXPECT_FALSE(
      Cancelled([&] { control_.Lines().SaveToFile(path); }, WorkProgress::Kind::Writing, false));
  EXPECT_FALSE(seen_.cancelOffered);
  EXPECT_TRUE(TempDir::Read(path) == text);
}

}  // namespace
}  // namespace kestal
