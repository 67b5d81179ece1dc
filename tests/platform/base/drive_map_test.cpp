// Names with drive letters resolved through a Wine drive map made in a temporary folder.
#include "platform/base/drive_map.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace kestal {
namespace {

namespace fs = std::filesystem;
using testing::ScopedEnv;
using testing::TempDir;

// Checks how names in DOS style become paths under a Wine prefix. First comes the test for a drive
// letter, which takes one ASCII letter followed by a colon at the very start. The later tests
// build a small prefix in a temporary folder, point WINEPREFIX or HOME at it, and compare the
// resolved paths. A name whose drive can't be found comes back exactly as written.
TEST(DriveMap, DriveLetterForm) {
  const struct {
    const char* name;
    bool drive;
  } cases[] = {{"c:\\config.sys", true}, {"Z:", true},      {"c:", true}, {"c", false},
               {"1:\\x", false},         {":x", false},     {"", false},  {"/tmp/c:", false},
               {"ab:\\x", false},        {"\xE9:\\", false}};
  for (const auto& c : cases) EXPECT_EQ(HasDriveLetter(c.name), c.drive) << c.name;
}

class DriveMapTest : public ::testing::Test {
 protected:
  DriveMapTest() {
    dir.Write("wine/drive_c/windows/system.ini", "");
    dir.Write("wine/drive_c/windows/WIN.INI", "");
    dir.Write("wine/drive_c/My Documents/a.txt", "");
    dir.Write("wine/drive_c/both/a.txt", "");
    dir.Write("wine/drive_c/both/A.txt", "");
    dir.Write("disk_d/x.txt", "");
    fs::create_directories(dir.Path() / "wine/dosdevices");
    // The link is relative, so it is resolved from the dosdevices folder that holds it. Drive d:
    // uses an absolute link to a folder outside the prefix, so both kinds are covered.
    fs::create_directory_symlink("../drive_c", dir.Path() / "wine/dosdevices/c:");
    fs::create_directory_symlink(dir.Path() / "disk_d", dir.Path() / "wine/dosdevices/d:");
  }

  TempDir dir;
  ScopedEnv prefix{"WINEPREFIX", dir.File("wine")};
  // Expected paths go through the link's own name, since results keep "dosdevices/c:" and not the
  // folder it points to.
  std::string c = dir.File("wine/dosdevices/c:");
};

// For "a.TXT" neither file matches exactly, so "A.txt" wins, as a capital A sorts before a small
// one. In the case with three ".." only the first has a folder to leave; the others stay at the
// root of the drive.
TEST_F(DriveMapTest, ResolvesLikeTheDriveItself) {
  const struct {
    std::string name, path;
  } cases[] = {
      {"c:\\windows\\system.ini", c + "/windows/system.ini"},
      {"C:\\WINDOWS\\win.ini", c + "/windows/WIN.INI"},        // case ignored
      {"c:/My Documents/A.TXT", c + "/My Documents/a.txt"},    // "/" separates too
      {"c:\\both\\A.txt", c + "/both/A.txt"},                  // exact name first
      {"c:\\both\\a.TXT", c + "/both/A.txt"},                  // then the smallest
      {"c:\\New Folder\\New.txt", c + "/New Folder/New.txt"},  // missing: as written
      {"c:\\windows\\new.TXT", c + "/windows/new.TXT"},
      {"c:\\windows\\..\\..\\..\\etc\\passwd", c + "/etc/passwd"},  // never above the root
      {"c:\\.\\windows\\\\system.ini", c + "/windows/system.ini"},
      {"c:", c},
      {"c:\\", c},
      {"c:config.sys", c + "/config.sys"},
      {"D:\\X.TXT", dir.File("wine/dosdevices/d:") + "/x.txt"},
      {"e:\\x.txt", "e:\\x.txt"},  // no such drive
      {"/tmp/a.txt", "/tmp/a.txt"},
      {"readme.txt", "readme.txt"},
      {"\\\\server\\share\\a.txt", "\\\\server\\share\\a.txt"},
  };
  for (const auto& k : cases) EXPECT_EQ(ResolveDriveName(k.name), k.path) << k.name;
}

// Without a dosdevices folder only drive c: can be resolved, through drive_c itself; d: has
// nothing to stand on.
TEST(DriveMapPrefix, DriveCFolderWithoutDosDevices) {
  TempDir dir;
  dir.Write("wine/drive_c/config.sys", "");
  ScopedEnv prefix("WINEPREFIX", dir.File("wine"));
  EXPECT_EQ(ResolveDriveName("c:\\CONFIG.SYS"), dir.File("wine/drive_c/config.sys"));
  EXPECT_EQ(ResolveDriveName("d:\\config.sys"), "d:\\config.sys");
}

TEST(DriveMapPrefix, DefaultsToTheWineFolderInHome) {
  TempDir dir;
  dir.Write(".wine/drive_c/autoexec.bat", "");
  ScopedEnv home("HOME", dir.Path().string());
  // An empty WINEPREFIX counts as unset. HOME points to the temporary folder, which also keeps the
  // user's own Wine folder out of the test.
  ScopedEnv prefix("WINEPREFIX", "");
  EXPECT_EQ(ResolveDriveName("c:\\autoexec.bat"), dir.File(".wine/drive_c/autoexec.bat"));
}

TEST(DriveMapPrefix, NoWineFolderLeavesTheNameAsWritten) {
  TempDir dir;
  ScopedEnv home("HOME", dir.Path().string());
  ScopedEnv prefix("WINEPREFIX", "");
  EXPECT_EQ(ResolveDriveName("c:\\config.sys"), "c:\\config.sys");
}

}  // namespace
}  // namespace kestal
