/*
 * Points XDG_STATE_HOME and HOME into a temporary folder, then checks which path the state folder
 * gets, that it is created with mode 0700, and how a failure is reported.
 */
#include "core/state_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace kestal {
namespace {

namespace fs = std::filesystem;

class StateFolderTest : public ::testing::Test {
 protected:
  static mode_t Mode(const std::string& path) {
    // EXPECT rather than ASSERT, which cannot be used in a function that returns a value. The mask
    // drops the file type but keeps the set-ID and sticky bits, so a comparison with 0700 rules
    // those out too.
    struct stat st{};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
  }

  // Declared before root_, which is initialised from it.
  const testing::TempDir temp_;
  const fs::path root_ = temp_.Path();
};

TEST_F(StateFolderTest, FollowsXdgStateHomeAndMakesPrivateFolders) {
  testing::ScopedEnv state("XDG_STATE_HOME", (root_ / "deep" / "state").string());
  EXPECT_EQ(StateFolderPath(), (root_ / "deep/state/kestal-notepad").string());
  const std::string sub = EnsureStateFolder("recovery");
  EXPECT_EQ(sub, (root_ / "deep/state/kestal-notepad/recovery").string());
  EXPECT_EQ(Mode(sub), 0700u);
  EXPECT_EQ(Mode(StateFolderPath()), 0700u);
}

TEST_F(StateFolderTest, FallsBackToHomeWhenStateHomeIsRelativeOrUnset) {
  testing::ScopedEnv home("HOME", root_.string());
  for (const char* value : {"", "relative/state"}) {
    testing::ScopedEnv state("XDG_STATE_HOME", value);
    EXPECT_EQ(StateFolderPath(), (root_ / ".local/state/kestal-notepad").string()) << value;
  }
}

TEST_F(StateFolderTest, NarrowsAnExistingFolderAndFailsOnAFile) {
  testing::ScopedEnv state("XDG_STATE_HOME", root_.string());
  fs::create_directories(root_ / "kestal-notepad");
  // Starts at 0777, so the 0700 below can only come from narrowing the folder that was already
  // there.
  fs::permissions(root_ / "kestal-notepad", fs::perms::all);
  EXPECT_FALSE(EnsureStateFolder().empty());
  EXPECT_EQ(Mode((root_ / "kestal-notepad").string()), 0700u);
  { std::FILE* f = std::fopen((root_ / "kestal-notepad/taken").c_str(), "w"); std::fclose(f); }
  // A regular file holds the name, and the failure comes back as an empty path.
  EXPECT_EQ(EnsureStateFolder("taken"), "");
}

}  // namespace
}  // namespace kestal
