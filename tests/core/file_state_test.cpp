// Telling a file another program changed from one left as it was.
#include "core/file_state.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "tests/support/temp_dir.h"

namespace kestal {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

constexpr char kText[] = "first\r\n";

// A small file is judged by its bytes, so a file written again with the same text is unchanged
// whatever its times and inode say. Nothing there, or something that is not a regular file (read
// without blocking), is no change either: there is no text to load and none a save would lose.
TEST(FileStateTest, OnlyAnotherTextInARegularFileIsAChange) {
  const struct {
    const char* label;
    std::function<void(const TempDir&, const std::string&)> change;
    bool changed;
  } cases[] = {
      {"left alone", [](const TempDir&, const std::string&) {}, false},
      {"written again with the same bytes",
       [](const TempDir& dir, const std::string& p) {
         fs::remove(p);
         dir.Write("notes.txt", kText);
       },
       false},
      {"another text of the same size",
       [](const TempDir& dir, const std::string&) { dir.Write("notes.txt", "FIRST\r\n"); }, true},
      {"a longer text",
       [](const TempDir& dir, const std::string&) { dir.Write("notes.txt", "first\r\nx"); }, true},
      {"removed", [](const TempDir&, const std::string& p) { fs::remove(p); }, false},
      {"a folder in its place",
       [](const TempDir&, const std::string& p) {
         fs::remove(p);
         fs::create_directory(p);
       },
       false},
      {"a FIFO in its place",
       [](const TempDir&, const std::string& p) {
         fs::remove(p);
         ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0);
       },
       false},
  };
  for (const auto& c : cases) {
    TempDir dir;
    const std::string path = dir.Write("notes.txt", kText);
    const std::optional<FileState> then = ReadFileState(path);
    ASSERT_TRUE(then && then->digest) << c.label;
    c.change(dir, path);
    EXPECT_EQ(ChangedSince(*then, ReadFileState(path)), c.changed) << c.label;
  }
}

}  // namespace
}  // namespace kestal
