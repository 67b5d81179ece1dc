// Reading a file and writing a save report how far they are to the progress of their thread, and
// stop when asked where stopping leaves nothing half done: an open keeps nothing of the file, a
// save by replacement leaves the old file and no new one, a save in place cannot be stopped.
#include "core/work_progress.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/text_file.h"
#include "tests/support/temp_dir.h"

namespace kestal {
namespace {

using testing::TempDir;

// 40 MiB of 64-byte lines: more than one step of a read.
std::string BigText() {
  std::string line(62, 'x');
  line += "\r\n";
  std::string text;
  text.reserve(40 << 20);
  while (text.size() < (40 << 20)) text += line;
  return text;
}

std::size_t FilesIn(const TempDir& dir) {
  std::size_t n = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path())) ++n;
  return n;
}

void Save(const std::string& path, const std::string& text) {
  TextFileWriter out(path, "big.txt");
  for (std::size_t at = 0; at < text.size(); at += 1 << 20) out.Write(text.substr(at, 1 << 20));
  out.Commit();
}

TEST(WorkProgress, AReadReportsItsBytesAndStopsWhenAsked) {
  const TempDir dir;
  const std::string text = BigText();
  const std::string path = dir.Write("big.txt", text);
  {
    WorkProgress progress(text.size());
    const ThreadProgressScope watched(&progress);
    const SplitText read = ReadTextFile(path, "big.txt", ReadRoom::None);
    EXPECT_TRUE(progress.Started());
    EXPECT_EQ(progress.WorkKind(), WorkProgress::Kind::Reading);
    EXPECT_EQ(progress.Name(), "big.txt");
    EXPECT_TRUE(progress.Cancellable());
    EXPECT_EQ(progress.Fraction(), 1.0);
    EXPECT_EQ(read.bytes.size(), text.size() - 2 * (read.starts.size() - 2));
  }
  WorkProgress progress(text.size());
  progress.Cancel();
  const ThreadProgressScope watched(&progress);
  EXPECT_THROW(ReadTextFile(path, "big.txt", ReadRoom::None), WorkCancelled);
  EXPECT_LT(progress.Fraction(), 1.0);
}

TEST(WorkProgress, AStoppedReplacementLeavesTheOldFileAndNoOther) {
  const TempDir dir;
  const std::string path = dir.Write("big.txt", "old text\r\n");
  WorkProgress progress(40 << 20);
  progress.Cancel();
  const ThreadProgressScope watched(&progress);
  EXPECT_THROW(Save(path, BigText()), WorkCancelled);
  EXPECT_TRUE(progress.Cancellable());
  EXPECT_EQ(progress.WorkKind(), WorkProgress::Kind::Writing);
  EXPECT_EQ(TempDir::Read(path), "old text\r\n");
  EXPECT_EQ(FilesIn(dir), 1u);
}

// A file with a second name is written over in place: that save cannot stop part way.
TEST(WorkProgress, ASaveInPlaceCannotBeStopped) {
  const TempDir dir;
  const std::string path = dir.Write("big.txt", "old text\r\n");
  ASSERT_EQ(::link(path.c_str(), dir.File("other name").c_str()), 0);
  const std::string text = BigText();
  WorkProgress progress(text.size());
  progress.Cancel();
  const ThreadProgressScope watched(&progress);
  Save(path, text);
  EXPECT_FALSE(progress.Cancellable());
  EXPECT_TRUE(TempDir::Read(path) == text);
  EXPECT_TRUE(TempDir::Read(dir.File("other name")) == text);
}

}  // namespace
}  // namespace kestal
