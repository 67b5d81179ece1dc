// Starting the file manager and the settings program: found on PATH, started without a shell.
#include "platform/programs.h"

#include <gtest/gtest.h>

#include <QDir>
#include <filesystem>

#include "tests/support/qt_test_support.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace kestal {
namespace {

using testing::TempDir;

using testing::ScopedEnv;

class ProgramsTest : public ::testing::Test {
 protected:
  ProgramsTest() { testing::TestApplication(); }

  // A program that writes its argument count and arguments to "<name>.out" beside it.
  std::string FakeProgram(const std::string& folder, const std::string& name) {
    const std::string path =
        dir.Write(folder + "/" + name, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$0.out\"\n");
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return path;
  }

  // Waits until the program started from path has written expected; true when it has.
  static bool WroteOutput(const std::string& path, const std::string& expected) {
    return testing::RunEventsUntil([&] {
      std::error_code ec;
      return std::filesystem::file_size(path + ".out", ec) == expected.size() &&
             TempDir::Read(path + ".out") == expected;
    });
  }

  // An xdg-mime that names handler as the default program for folders.
  void FolderHandler(const std::string& handler) {
    const std::string path = dir.Write(
        "bin/xdg-mime",
        "#!/bin/sh\n[ \"$*\" = 'query default inode/directory' ] && echo '" + handler + "'\n");
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
  }

  TempDir dir;
};

TEST_F(ProgramsTest, NothingOnAnEmptyPathIsNotFound) {
  ScopedEnv path("PATH", "");
  EXPECT_EQ(StartProgram("explorer.exe"), kStartNotFound);
  EXPECT_EQ(StartProgram("control.exe"), kStartNotFound);
}

TEST_F(ProgramsTest, OnlyTheTwoKnownProgramsAreStarted) {
  FakeProgram("bin", "xdg-open");
  ScopedEnv path("PATH", dir.File("bin"));
  EXPECT_EQ(StartProgram("notepad.exe"), kStartNotFound);
  EXPECT_EQ(StartProgram("xdg-open"), kStartNotFound);
}

TEST_F(ProgramsTest, ExplorerOpensTheHomeFolderAsOneArgumentWithoutAShell) {
  const std::string program = FakeProgram("bin", "xdg-open");
  FolderHandler("fm.desktop");
  const std::string home = dir.File("my home; echo $(touch injected)");
  std::filesystem::create_directories(home);
  ScopedEnv path("PATH", "/nonexistent:" + dir.File("bin"));
  ScopedEnv homeVar("HOME", home);

  EXPECT_GT(StartProgram("Explorer.EXE"), 31);
  EXPECT_TRUE(WroteOutput(program, "1\n" + home + "\n"));
  EXPECT_FALSE(std::filesystem::exists(home + "/injected"));
}

// Detached, xdg-open would fail unseen where no program opens folders: a file manager of the list
// is started instead, or the not-found message shows.
TEST_F(ProgramsTest, XdgOpenIsPassedOverWhenTheDesktopNamesNoFolderProgram) {
  const std::string xdgOpen = FakeProgram("bin", "xdg-open");
  ScopedEnv path("PATH", dir.File("bin"));
  EXPECT_EQ(StartProgram("explorer.exe"), kStartNotFound);
  FolderHandler("");
  EXPECT_EQ(StartProgram("explorer.exe"), kStartNotFound);

  const std::string thunar = FakeProgram("bin", "thunar");
  EXPECT_GT(StartProgram("explorer.exe"), 31);
  EXPECT_TRUE(WroteOutput(thunar, "1\n" + QDir::homePath().toStdString() + "\n"));
  EXPECT_FALSE(std::filesystem::exists(xdgOpen + ".out"));
}

TEST_F(ProgramsTest, ControlPanelStartsTheFirstSettingsProgramFoundWithNoArguments) {
  const std::string program = FakeProgram("bin", "systemsettings");
  ScopedEnv path("PATH", dir.File("bin"));
  EXPECT_GT(StartProgram("control.exe"), 31);
  EXPECT_TRUE(WroteOutput(program, "0\n"));
}

TEST_F(ProgramsTest, RelativeFoldersOfPathAreNotSearched) {
  FakeProgram("bin", "xdg-open");
  const auto cwd = std::filesystem::current_path();
  std::filesystem::current_path(dir.Path());
  {
    ScopedEnv path("PATH", ":bin:.");
    EXPECT_EQ(StartProgram("explorer.exe"), kStartNotFound);
  }
  std::filesystem::current_path(cwd);
}

}  // namespace
}  // namespace kestal
