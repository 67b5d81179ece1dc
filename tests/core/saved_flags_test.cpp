// What a save keeps of the file it replaces: the inode flags chattr sets, read back through the
// same ioctl lsattr uses. Where a flag cannot be set on the new file, the save goes in place.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "tests/core/failing_calls.h"
#include "tests/core/save_folder_fixture.h"

namespace kestal::testing {
namespace {

constexpr int kNoDumpNoAtime = FS_NODUMP_FL | FS_NOATIME_FL;

// The file's flags, -1 where it has none to tell.
int FlagsOf(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  int flags = 0;
  const bool known = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  if (fd >= 0) ::close(fd);
  return known ? flags : -1;
}

bool SetFlags(const std::string& path, int flags) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  const bool done = fd >= 0 && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  if (fd >= 0) ::close(fd);
  return done;
}

ino_t InodeOf(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

class SavedFlagsTest : public SaveFolderTest {
 protected:
  void SetUp() override {
    SaveFolderTest::SetUp();
    const std::string probe = PathOf("probe");
    WriteFile(probe, "");
    const int flags = FlagsOf(probe);
    if (flags < 0 || !SetFlags(probe, flags | kNoDumpNoAtime) ||
        (FlagsOf(probe) & kNoDumpNoAtime) != kNoDumpNoAtime) {
      GTEST_SKIP() << "the file system of " << dir_
                   << " keeps no inode flags d and A (tmpfs or overlayfs, say)";
    }
    fs::remove(probe);
  }
};

TEST_F(SavedFlagsTest, AReplacementKeepsTheFlagsOfTheFileItReplaces) {
  struct Case {
    const char* name;
    int folder;  // flags of the folder, which new files in it inherit
    int file;
  };
  const Case cases[] = {
      {"d and A on the file", 0, kNoDumpNoAtime},
      {"A inherited from the folder, none on the file", FS_NOATIME_FL, 0},
      {"synchronous writes on the file, A on the folder", FS_NOATIME_FL, FS_SYNC_FL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string folder = PathOf("case");
    fs::create_directory(folder);
    const std::string file = folder + "/doc.txt";
    const int folderFlags = FlagsOf(folder) | c.folder;
    bool set = SetFlags(folder, folderFlags) && FlagsOf(folder) == folderFlags;
    WriteFile(file, "old text");
    const int wanted = (FlagsOf(file) & ~FS_NOATIME_FL) | c.file;
    set = set && SetFlags(file, wanted) && FlagsOf(file) == wanted;
    if (!set) {
      std::cerr << "skipped: the file system of " << dir_ << " cannot hold " << c.name << "\n";
      fs::remove_all(folder);
      continue;
    }
    const ino_t before = InodeOf(file);
    Save(file, "new text");
    EXPECT_EQ(ReadFile(file), "new text");
    EXPECT_NE(InodeOf(file), before) << "not replaced";
    EXPECT_EQ(FlagsOf(file), wanted);
    EXPECT_EQ(NamesIn(folder), std::set<std::string>{"doc.txt"});
    fs::remove_all(folder);
  }
}

// In a child whose every attempt to set flags is refused, as a file system or a user without the
// right to a flag refuses it.
TEST_F(SavedFlagsTest, AFlagTheNewFileCannotHaveMakesTheSaveGoInPlace) {
  const std::string file = PathOf("doc.txt");
  WriteFile(file, "old text");
  const int wanted = FlagsOf(file) | kNoDumpNoAtime;
  ASSERT_TRUE(SetFlags(file, wanted));
  const ino_t before = InodeOf(file);
  const ChildSave ended = SaveWithFailingCalls(SYS_ioctl, 1, ArgIs::Equal, FS_IOC_SETFLAGS, EPERM,
                                               [&file] { Save(file, "new text"); });
  if (ended == ChildSave::NoFilters) GTEST_SKIP() << "no seccomp filters here";
  ASSERT_EQ(ended, ChildSave::Saved) << "the save failed";
  EXPECT_EQ(ReadFile(file), "new text");
  EXPECT_EQ(InodeOf(file), before) << "replaced";
  EXPECT_EQ(FlagsOf(file), wanted);
  EXPECT_EQ(Names(), std::set<std::string>{"doc.txt"});
  EXPECT_EQ(Notes(), std::set<std::string>{});
}

}  // namespace
}  // namespace kestal::testing
