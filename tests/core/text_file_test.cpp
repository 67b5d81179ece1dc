// The text file rules where the file system is the hard part: what is refused at once, what a
// failed save leaves behind, and what a save does to links, permissions and a full disk.
#include "core/text_file.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>

#include "core/free_memory.h"
#include "tests/core/save_folder_fixture.h"

namespace kestal {
namespace {

namespace fs = std::filesystem;

class TextFileTest : public testing::SaveFolderTest {
 protected:
  static std::string OpenMessage(const std::string& path, std::uint64_t memory = MemoryForText()) {
    try {
      ReadTextFile(path, "shown name", ReadRoom::ForEdits, memory);
    } catch (const FileOpenError& e) {
      return e.what();
    }
    return "opened";
  }
  static std::string CreateMessage(const std::string& path) {
    try {
      Save(path, "new");
    } catch (const FileCreateError& e) {
      return e.what();
    }
    return "saved";
  }
};

TEST_F(TextFileTest, SplitKeepsPiecesAndDropsBreakBytes) {
  const SplitText text = SplitBytes("ab\r\ncd\n\rx\r");
  EXPECT_EQ(text.bytes, "abcdx");
  EXPECT_EQ(text.starts, (std::vector<std::uint64_t>{0, 2, 4, 4, 5, 5}));
  EXPECT_EQ(SplitBytes("").starts, (std::vector<std::uint64_t>{0, 0}));
}

// The plain rule, a byte at a time.
SplitText SplitSlowly(std::string_view raw) {
  SplitText text{std::string(), {0}};
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] != '\r' && raw[i] != '\n') {
      text.bytes += raw[i];
      continue;
    }
    if (raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') ++i;
    text.starts.push_back(text.bytes.size());
  }
  text.starts.push_back(text.bytes.size());
  return text;
}

// The bytes are looked at 64 at a time: breaks and CR LF pairs that straddle those blocks, texts
// of nothing but breaks and texts that end inside a block all split as the plain rule says, and
// the marks take exactly the room they need.
TEST_F(TextFileTest, SplitOfDenseBreaksMatchesThePlainRule) {
  std::mt19937 random(5);
  const char kBytes[] = {'\r', '\n', 'x', '\0'};
  for (const std::size_t size : {1, 63, 64, 65, 127, 128, 129, 1000, 4099}) {
    for (int round = 0; round < 20; ++round) {
      std::string raw(size, 'x');
      const unsigned kinds = round < 10 ? 2 : 4;
      for (char& c : raw) c = kBytes[random() % kinds];
      const SplitText expect = SplitSlowly(raw);
      const SplitText text = SplitBytes(raw);
      ASSERT_EQ(text.bytes, expect.bytes) << size << " round " << round;
      ASSERT_EQ(text.starts, expect.starts) << size << " round " << round;
      EXPECT_EQ(text.starts.capacity(), text.starts.size());
    }
  }
  std::string pairs;
  for (int k = 0; k < 100; ++k) pairs += std::string(k % 3, 'y') + "\r\n";
  EXPECT_EQ(SplitBytes(pairs).starts, SplitSlowly(pairs).starts);
}

// A file is read a step of 16 MiB at a time, its breaks counted as each step comes in: a CR LF
// and a lone CR on the edges of those steps split as the plain rule says, the marks still taking
// exactly the room they need.
TEST_F(TextFileTest, ReadOfBreaksAcrossReadStepsMatchesThePlainRule) {
  constexpr std::size_t kStep = std::size_t{16} << 20;
  std::string raw(2 * kStep + 3, 'x');
  for (std::size_t at = 100; at < raw.size(); at += 4093) raw[at] = at % 3 == 0 ? '\r' : '\n';
  raw[kStep - 1] = '\r';
  raw[kStep] = '\n';
  raw[2 * kStep - 1] = '\r';
  raw[2 * kStep] = 'x';
  raw[2 * kStep + 1] = '\n';
  WriteFile(PathOf("steps.txt"), raw);
  const SplitText text = ReadTextFile(PathOf("steps.txt"));
  EXPECT_EQ(text.starts, SplitSlowly(raw).starts);
  EXPECT_EQ(text.starts.capacity(), text.starts.size());
}

// Pieces written at once come out as written one by one: empty ones by the thousand, and ones
// longer than the writer gathers at a time.
TEST_F(TextFileTest, WritePiecesJoinsThemWithBreaks) {
  std::string raw;
  for (int k = 0; k < 70000; ++k) raw += k % 9 == 0 ? "ab\n" : "\n";
  raw += std::string(100000, 'L') + "\r\n\r\n" + std::string(40000, 'M') + "\rend";
  const SplitText text = SplitBytes(raw);
  const std::string path = PathOf("pieces.txt");
  TextFileWriter writer(path);
  writer.WritePieces(text.bytes.data(), text.starts.data(), text.starts.size() - 1);
  writer.Commit();
  std::string expect;
  for (std::size_t k = 0; k + 1 < text.starts.size(); ++k) {
    if (k > 0) expect += "\r\n";
    expect.append(text.bytes, text.starts[k], text.starts[k + 1] - text.starts[k]);
  }
  EXPECT_EQ(ReadFile(path), expect);
}

TEST_F(TextFileTest, MoreBreaksThanATextHoldsAreRefused) {
  for (const char b : {'\n', '\r'}) {
    EXPECT_THROW(SplitBytes(std::string(1001, b), 1000), std::length_error);
    EXPECT_EQ(SplitBytes(std::string(1000, b), 1000).starts.size(), 1002u);
  }
  EXPECT_EQ(SplitBytes(std::string(1000, 'x') + "\r\n", 1).starts.size(), 3u);
}

// A file opens when its bytes and its lines' marks fit in the memory there is; otherwise it gets
// the open error, and one larger than memory gets it before anything is read.
TEST_F(TextFileTest, AFileOpensWhenItFitsInMemory) {
  constexpr std::uint64_t kLines = 1 << 16;
  WriteFile(PathOf("bytes.txt"), std::string(1 << 20, 'x'));
  WriteFile(PathOf("lines.txt"), std::string(kLines, '\n'));
  const struct {
    const char* file;
    std::uint64_t memory;
    bool opens;
  } cases[] = {
      {"bytes.txt", (1 << 20) - 1, false},
      {"bytes.txt", 1 << 20, true},
      {"lines.txt", kLines + kLines * MemoryPerLine - 1, false},
      {"lines.txt", kLines + kLines * MemoryPerLine, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(OpenMessage(PathOf(c.file), c.memory),
              c.opens ? "opened" : "Cannot open file shown name")
        << c.file << " in " << c.memory;
  }
  const std::uint64_t free = FreeMemory();
  EXPECT_GT(free, 0u);
  EXPECT_LE(free, static_cast<std::uint64_t>(::sysconf(_SC_PHYS_PAGES)) *
                      static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE)));
}

TEST_F(TextFileTest, ReadsOnlyRegularFilesAndNeverBlocks) {
  ASSERT_EQ(::mkfifo(PathOf("fifo").c_str(), 0600), 0);
  WriteFile(PathOf("file"), "x");
  for (const std::string& path :
       {PathOf("fifo"), PathOf("missing"), dir_.string(), PathOf("file") + "/below"}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(OpenMessage(path), "Cannot open file shown name");
  }
}

TEST_F(TextFileTest, ReadsToTheEndWhateverSizeIsReported) {
  const SplitText status = ReadTextFile("/proc/self/status");
  EXPECT_GT(status.starts.size(), 5u);
  EXPECT_NE(status.bytes.find("Name:"), std::string::npos);
}

TEST_F(TextFileTest, RefusesAFileBeyondTheCapacityWithoutReadingIt) {
  const std::string path = PathOf("huge");
  WriteFile(path, "");
  fs::resize_file(path, 2 * FreeMemory() + (std::uint64_t{1} << 30));
  EXPECT_EQ(OpenMessage(path), "Cannot open file shown name");
}

TEST_F(TextFileTest, SaveThroughASymlinkRewritesItsTarget) {
  fs::create_directory(dir_ / "real");
  WriteFile(PathOf("real/file.txt"), "old");
  fs::create_symlink("real/file.txt", dir_ / "link");
  fs::create_symlink("link", dir_ / "link2");
  Save(PathOf("link2"), "new");
  EXPECT_TRUE(fs::is_symlink(dir_ / "link"));
  EXPECT_TRUE(fs::is_symlink(dir_ / "link2"));
  EXPECT_EQ(ReadFile(PathOf("real/file.txt")), "new");
  EXPECT_EQ(Names(), (std::set<std::string>{"link", "link2", "real"}));

  fs::create_symlink("real/created.txt", dir_ / "dangling");
  Save(PathOf("dangling"), "made");
  EXPECT_EQ(ReadFile(PathOf("real/created.txt")), "made");
}

// A file with a second name is written in place, so both names hold the new text, and nothing is
// left beside it or in the state folder.
TEST_F(TextFileTest, SaveOfAHardLinkedFileChangesEveryName) {
  WriteFile(PathOf("a.txt"), "old");
  fs::create_hard_link(dir_ / "a.txt", dir_ / "b.txt");
  Save(PathOf("a.txt"), "new text");
  EXPECT_EQ(ReadFile(PathOf("a.txt")), "new text");
  EXPECT_EQ(ReadFile(PathOf("b.txt")), "new text");
  EXPECT_EQ(fs::hard_link_count(dir_ / "b.txt"), 2u);
  EXPECT_EQ(Names(), (std::set<std::string>{"a.txt", "b.txt"}));
  EXPECT_EQ(Notes(), std::set<std::string>{});
}

TEST_F(TextFileTest, SaveKeepsTheExistingPermissions) {
  WriteFile(PathOf("script"), "old");
  ASSERT_EQ(::chmod(PathOf("script").c_str(), 0751), 0);
  Save(PathOf("script"), "new");
  EXPECT_EQ(fs::status(dir_ / "script").permissions(), static_cast<fs::perms>(0751));

  const mode_t mask = ::umask(022);
  Save(PathOf("fresh"), "new");
  ::umask(mask);
  EXPECT_EQ(fs::status(dir_ / "fresh").permissions(), static_cast<fs::perms>(0644));
}

TEST_F(TextFileTest, RefusedTargetsAreLeftUntouched) {
  WriteFile(PathOf("file"), "old");
  ASSERT_EQ(::mkfifo(PathOf("fifo").c_str(), 0600), 0);
  fs::create_directory(dir_ / "folder");
  for (const std::string& path : {PathOf("fifo"), PathOf("folder"), PathOf("file") + "/below",
                                  PathOf("missing/file"), PathOf("folder") + "/", std::string()}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(CreateMessage(path), "Cannot create file " + path);
  }
  EXPECT_EQ(fs::status(dir_ / "fifo").type(), fs::file_type::fifo);
  EXPECT_TRUE(fs::is_empty(dir_ / "folder"));
  EXPECT_EQ(ReadFile(PathOf("file")), "old");
  EXPECT_EQ(Names(), (std::set<std::string>{"fifo", "file", "folder"}));
}

TEST_F(TextFileTest, ReadOnlyFileStaysUnsaved) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may write any file";
  WriteFile(PathOf("locked"), "old");
  ASSERT_EQ(::chmod(PathOf("locked").c_str(), 0444), 0);
  EXPECT_EQ(CreateMessage(PathOf("locked")), "Cannot create file " + PathOf("locked"));
  EXPECT_EQ(ReadFile(PathOf("locked")), "old");
}

// A file that may be written but not replaced is written over in place, keeping its owner: one in
// a folder that takes no new names, one in a sticky folder, one whose owner a new file could not
// have. The saves run as an unprivileged user in a child; only root can lay out such files.
TEST_F(TextFileTest, FileThatMayNotBeReplacedIsWrittenOverInPlace) {
  if (::geteuid() != 0) GTEST_SKIP() << "setting the owners up takes root";
  struct Case {
    const char* folder;
    mode_t folderMode;
  };
  const Case cases[] = {{"closed", 0555}, {"sticky", 01777}, {"open", 0777}};
  ASSERT_EQ(::chmod(dir_.c_str(), 0755), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    const std::string folder = PathOf(c.folder);
    const std::string file = folder + "/doc.txt";
    fs::create_directory(folder);
    WriteFile(file, "old text");
    ASSERT_EQ(::chmod(file.c_str(), 0666), 0);
    ASSERT_EQ(::chmod(folder.c_str(), c.folderMode), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (!BecomeNobody()) ::_exit(77);
      ::_exit(CreateMessage(file) == "saved" ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_NE(WEXITSTATUS(status), 77) << "cannot become an unprivileged user";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the save failed";
    EXPECT_EQ(ReadFile(file), "new");
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 0u);
    EXPECT_EQ(st.st_mode & 07777, 0666u);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
    EXPECT_EQ(Notes(), std::set<std::string>{});
    fs::remove_all(state_ / "nobody");
  }
}

// Written over in place, the file is still whole when the new text does not fit: a size limit
// below the new length stands for a full disk.
TEST_F(TextFileTest, FailedSaveInPlaceLeavesTheOldFileByteForByte) {
  if (::geteuid() != 0) GTEST_SKIP() << "setting the owners up takes root";
  ASSERT_EQ(::chmod(dir_.c_str(), 0755), 0);
  const std::string folder = PathOf("closed");
  const std::string file = folder + "/doc.txt";
  const std::string old(3000, 'o');
  fs::create_directory(folder);
  WriteFile(file, old);
  ASSERT_EQ(::chmod(file.c_str(), 0666), 0);
  ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
  for (const std::size_t size : {std::size_t{5000}, std::size_t{3} << 20}) {
    SCOPED_TRACE(size);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (!BecomeNobody()) ::_exit(77);
      ::signal(SIGXFSZ, SIG_IGN);
      const struct rlimit limit = {4096, 4096};
      ::setrlimit(RLIMIT_FSIZE, &limit);
      try {
        Save(file, std::string(size, 'n'));
      } catch (const FileCreateError&) {
        ::_exit(0);
      }
      ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_NE(WEXITSTATUS(status), 77) << "cannot become an unprivileged user";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the save did not fail";
    EXPECT_EQ(ReadFile(file), old);
    EXPECT_EQ(Notes(), std::set<std::string>{});
    fs::remove_all(state_ / "nobody");
  }
}

TEST_F(TextFileTest, WriterWithoutCommitLeavesTheOldFile) {
  WriteFile(PathOf("doc.txt"), "old");
  {
    TextFileWriter writer(PathOf("doc.txt"), "doc");
    writer.Write(std::string(3 << 20, 'x'));
  }
  EXPECT_EQ(ReadFile(PathOf("doc.txt")), "old");
  EXPECT_EQ(Names(), std::set<std::string>{"doc.txt"});
  EXPECT_EQ(Notes(), std::set<std::string>{});
}

// A full disk, simulated by a file size limit: the write fails part way, the save reports the
// create error, and the old file and the folder are as they were.
TEST_F(TextFileTest, FullDiskLeavesTheOldFileByteForByte) {
  const std::string old(10000, 'o');
  WriteFile(PathOf("doc.txt"), old);
  for (const std::size_t size : {std::size_t{5000}, std::size_t{3} << 20}) {
    SCOPED_TRACE(size);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::signal(SIGXFSZ, SIG_IGN);
      const struct rlimit limit = {4096, 4096};
      ::setrlimit(RLIMIT_FSIZE, &limit);
      const std::string expected = "Cannot create file doc";
      try {
        TextFileWriter writer(PathOf("doc.txt"), "doc");
        writer.Write(std::string(size, 'n'));
        writer.Commit();
      } catch (const FileCreateError& e) {
        ::_exit(e.what() == expected ? 0 : 2);
      }
      ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: saved; 2: wrong message";
    EXPECT_EQ(ReadFile(PathOf("doc.txt")), old);
    EXPECT_EQ(Names(), std::set<std::string>{"doc.txt"});
  }
}

// A real full disk: a tiny tmpfs in a private mount namespace, where the system allows one.
TEST_F(TextFileTest, FullTmpfsLeavesTheOldFileByteForByte) {
  const std::string disk = PathOf("disk");
  fs::create_directory(disk);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) ||
        ::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") != 0) {
      ::_exit(77);
    }
    const std::string path = disk + "/doc.txt";
    const std::string old(10000, 'o');
    WriteFile(path, old);
    bool refused = false;
    try {
      Save(path, std::string(100000, 'n'));
    } catch (const FileCreateError&) {
      refused = true;
    }
    const bool intact = ReadFile(path) == old;
    const bool alone = std::distance(fs::directory_iterator(disk), fs::directory_iterator()) == 1;
    ::_exit(refused && intact && alone ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no private mount namespace here";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "saved, changed the old file, or left a temporary file";
}

}  // namespace
}  // namespace kestal
