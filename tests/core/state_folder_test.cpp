// The state folder's levels and files are outside input: each is opened without following a
// link and without waiting, and used only when it is the user's own; whatever fails the checks is
// named and left exactly as it was.
#include "core/state_folder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace kestal {
namespace {

namespace fs = std::filesystem;

// Serves as both owner and group for whatever is planted as another user's. Giving a file away
// takes root, so each use sits behind a geteuid check.
constexpr uid_t kOtherUser = 65534;

// Uses lstat, so a link would report its own mode and not its target's. The mask keeps the setuid,
// setgid and sticky bits, so a stray one also fails a comparison with 0700.
mode_t Mode(const fs::path& path) {
  struct stat st {};
  EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

class StateFolderTest : public ::testing::Test {
 protected:
  // Plants a name of each kind in the test's folder: "link" (to "victim"), "fifo", "folder" and
  // "own", a file of the user's own, with "foreign", another user's, where one can be planted.
  // Returns the folder, open.
  OwnFd PlantEveryKind() const {
    temp_.Write("victim", "the victim's text");
    fs::create_symlink(root_ / "victim", root_ / "link");
    EXPECT_EQ(::mkfifo((root_ / "fifo").c_str(), 0600), 0);
    fs::create_directory(root_ / "folder");
    temp_.Write("own", "own");
    if (::geteuid() == 0) {
      temp_.Write("foreign", "someone else's");
      EXPECT_EQ(::chown((root_ / "foreign").c_str(), kOtherUser, kOtherUser), 0);
    }
    // OpenOwnFile, FolderNames and RemoveOwnFile are given this descriptor and work on names
    // inside it. A function that returns a value cannot use ASSERT, so a failed open is only
    // recorded here and the callers assert on the result.
    OwnFd folder(::open(root_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    EXPECT_TRUE(folder);
    return folder;
  }

  // Must stay declared before root_, which is initialised from it.
  const testing::TempDir temp_;
  const fs::path root_ = temp_.Path();
};

TEST_F(StateFolderTest, FollowsXdgStateHomeAndMakesPrivateFolders) {
  // Neither "deep" nor "state" has been made, so the open below has to create the missing parents
  // as well as the editor's own folders.
  testing::ScopedEnv state("XDG_STATE_HOME", (root_ / "deep" / "state").string());
  EXPECT_EQ(StateFolderPath(), (root_ / "deep/state/kestal-notepad").string());
  const StateFolder sub = OpenStateFolder("recovery", true);
  ASSERT_TRUE(sub.fd) << sub.check.path;
  EXPECT_EQ(sub.path, (root_ / "deep/state/kestal-notepad/recovery").string());
  EXPECT_EQ(Mode(sub.path), 0700u);
  EXPECT_EQ(Mode(StateFolderPath()), 0700u);
  EXPECT_FALSE(OpenStateFolder("saves", false).fd) << "nothing is made unless asked";
  EXPECT_FALSE(fs::exists(root_ / "deep/state/kestal-notepad/saves"));
}

TEST_F(StateFolderTest, FallsBackToHomeWhenStateHomeIsRelativeOrUnset) {
  testing::ScopedEnv home("HOME", root_.string());
  // Neither value is an absolute path, so both must give the folder under HOME.
  for (const char* value : {"", "relative/state"}) {
    testing::ScopedEnv state("XDG_STATE_HOME", value);
    EXPECT_EQ(StateFolderPath(), (root_ / ".local/state/kestal-notepad").string()) << value;
  }
}

TEST_F(StateFolderTest, NoHomeAtAllIsNamed) {
  testing::ScopedEnv home("HOME", "");
  testing::ScopedEnv state("XDG_STATE_HOME", "");
  EXPECT_EQ(OpenStateFolder("recovery", true).check.fault, StateFault::NoHome);
}

// What is planted where a level of the state folder belongs.
enum class Plant { Link, Fifo, File, OpenToOthers, Foreign, Unreadable };

// One row of the table: what to plant, the fault it must be reported as, and a name that becomes
// part of the test's name, so it may hold only letters and digits.
struct PlantCase {
  Plant plant;
  StateFault fault;
  const char* name;
};

const PlantCase kPlants[] = {
    {Plant::Link, StateFault::Link, "Link"},
    {Plant::Fifo, StateFault::NotFolder, "Fifo"},
    {Plant::File, StateFault::NotFolder, "File"},
    {Plant::OpenToOthers, StateFault::OpenToOthers, "OpenToOthers"},
    {Plant::Foreign, StateFault::Foreign, "Foreign"},
    {Plant::Unreadable, StateFault::System, "Unreadable"},
};

// Each entry is the parent of the next, outermost first. The order is shared with kLevelNames in
// PlantName.
const char* const kLevels[] = {"state", "state/kestal-notepad", "state/kestal-notepad/recovery"};

// The parameters are indexes: the first into kPlants, the second into kLevels.
class PlantedLevelTest : public StateFolderTest,
                         public ::testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(PlantedLevelTest, IsNamedNotUsedAndLeftAsItWas) {
  const PlantCase& plant = kPlants[std::get<0>(GetParam())];
  const fs::path level = root_ / kLevels[std::get<1>(GetParam())];
  const bool root = ::geteuid() == 0;
  if (plant.plant == Plant::Foreign && !root) GTEST_SKIP() << "a second user needs root to plant";
  if (plant.plant == Plant::Unreadable && root) GTEST_SKIP() << "root reads a folder of mode 000";
  testing::ScopedEnv state("XDG_STATE_HOME", (root_ / "state").string());
  // Makes only the levels above the planted one. For index 2 that is "state" and
  // "state/kestal-notepad"; for index 0 the parent is the test's folder, which is already there.
  fs::create_directories(level.parent_path());
  const fs::path elsewhere = root_ / "elsewhere";
  fs::create_directory(elsewhere);
  // Set explicitly because the umask affects a new folder's mode, and the check after the open
  // needs a known value. Narrowing through the link would show up as a changed mode.
  fs::permissions(elsewhere, static_cast<fs::perms>(0755));
  mode_t planted = 0;
  switch (plant.plant) {
    case Plant::Link:
      fs::create_directory_symlink(elsewhere, level);
      break;
    case Plant::Fifo:
      ASSERT_EQ(::mkfifo(level.c_str(), 0600), 0);
      break;
    case Plant::File:
      temp_.Write(fs::relative(level, root_).string(), "taken");
      break;
    case Plant::OpenToOthers:
    case Plant::Foreign:
    case Plant::Unreadable:
      fs::create_directory(level);
      planted = plant.plant == Plant::OpenToOthers ? 0777
                : plant.plant == Plant::Foreign    ? 0700
                                                   : 0;
      // The umask would cut the mode at creation, for instance 0777 to 0755 under 022, so it is
      // set afterwards.
      ASSERT_EQ(::chmod(level.c_str(), planted), 0);
      if (plant.plant == Plant::Foreign) {
        ASSERT_EQ(::lchown(level.c_str(), kOtherUser, kOtherUser), 0);
      }
      break;
  }

  // Asks for folders to be made, so the checks that nothing was made or changed have something to
  // catch.
  const StateFolder folder = OpenStateFolder("recovery", true);
  EXPECT_FALSE(folder.fd);
  EXPECT_EQ(folder.check.fault, plant.fault);
  // The path named is the level that failed, not the folder asked for: a link planted at index 0
  // is reported as "state", though "recovery" was requested.
  EXPECT_EQ(folder.check.path, level.string());
  if (plant.plant == Plant::Unreadable) {
    EXPECT_EQ(folder.check.error, EACCES);
  }

  EXPECT_TRUE(fs::is_empty(elsewhere)) << "nothing is made through a link";
  EXPECT_EQ(Mode(elsewhere), 0755u);
  // A nonzero mode marks a planted folder, but Unreadable plants mode 0 and has to be named
  // separately. The mode is compared before the chmod below, which is needed because a folder of
  // mode 000 cannot be listed by an ordinary user.
  if (planted != 0 || plant.plant == Plant::Unreadable) {
    EXPECT_EQ(Mode(level), planted) << "a folder that failed is not narrowed";
    ::chmod(level.c_str(), 0700);
    EXPECT_TRUE(root || fs::is_empty(level)) << "nor filled";
  }
}

// Builds names such as LinkAtStateHome for (0, 0) and UnreadableAtRecoveryFolder for (5, 2).
std::string PlantName(const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
  static const char* const kLevelNames[] = {"StateHome", "EditorFolder", "RecoveryFolder"};
  return std::string(kPlants[std::get<0>(info.param)].name) + "At" +
         kLevelNames[std::get<1>(info.param)];
}

// The ranges must match the 6 rows of kPlants and the 3 of kLevels, giving 18 tests. A shorter
// range leaves rows untested; a longer one reads past the arrays.
INSTANTIATE_TEST_SUITE_P(Levels, PlantedLevelTest,
                         ::testing::Combine(::testing::Range(0, 6), ::testing::Range(0, 3)),
                         PlantName);

TEST_F(StateFolderTest, AFileIsOpenedOnlyWhenItIsTheUsersOwnRegularFile) {
  const OwnFd planted = PlantEveryKind();
  ASSERT_TRUE(planted);
  const int folder = planted.Get();
  const std::string victim = temp_.File("victim");
  StateCheck check;

  // O_TRUNC makes a followed link visible: the victim would be emptied by the open itself.
  EXPECT_FALSE(OpenOwnFile(folder, root_, "link", O_RDWR | O_TRUNC, check));
  EXPECT_EQ(check.fault, StateFault::Link);
  EXPECT_EQ(testing::TempDir::Read(victim), "the victim's text");
  // Neither for reading nor for writing does a FIFO hold the open.
  EXPECT_FALSE(OpenOwnFile(folder, root_, "fifo", O_RDONLY, check));
  EXPECT_EQ(check.fault, StateFault::NotFile);
  // With no reader, a nonblocking write-only open of a FIFO fails with ENXIO and gives no
  // descriptor to examine, yet the fault must still be NotFile.
  EXPECT_FALSE(OpenOwnFile(folder, root_, "fifo", O_WRONLY, check));
  EXPECT_EQ(check.fault, StateFault::NotFile);
  EXPECT_FALSE(OpenOwnFile(folder, root_, "folder", O_RDONLY, check));
  EXPECT_EQ(check.fault, StateFault::NotFile);
  const OwnFd own = OpenOwnFile(folder, root_, "own", O_RDONLY, check);
  EXPECT_TRUE(own);
  // The same check still held NotFile from the call before, so a success has to clear it.
  EXPECT_TRUE(check.Ok());
  EXPECT_EQ(::fcntl(own.Get(), F_GETFL) & O_NONBLOCK, 0) << "reads plainly once checked";
  const OwnFd made = OpenOwnFile(folder, root_, "made", O_RDWR | O_CREAT | O_EXCL, check);
  EXPECT_TRUE(made);
  EXPECT_EQ(Mode(root_ / "made"), 0600u);

  if (::geteuid() != 0) GTEST_SKIP() << "a second user needs root to plant";
  const std::string foreign = temp_.File("foreign");
  // Root could open this file whatever its mode, so only the ownership check can refuse it.
  EXPECT_FALSE(OpenOwnFile(folder, root_, "foreign", O_RDWR | O_TRUNC, check));
  EXPECT_EQ(check.fault, StateFault::Foreign);
  EXPECT_EQ(testing::TempDir::Read(foreign), "someone else's") << "not cut before the check";
}

// Only the user's own regular file goes; a link (not its target), a FIFO and a folder stay.
TEST_F(StateFolderTest, OnlyTheUsersOwnRegularFileIsRemoved) {
  const OwnFd folder = PlantEveryKind();
  ASSERT_TRUE(folder);
  const bool root = ::geteuid() == 0;
  // Both lists are sorted, so the order of the listing does not matter. The exact match also shows
  // that "." and ".." are left out.
  std::vector<std::string> listed = FolderNames(folder.Get());
  std::sort(listed.begin(), listed.end());
  std::vector<std::string> planted = {"fifo", "folder", "link", "own", "victim"};
  if (root) planted.push_back("foreign");
  std::sort(planted.begin(), planted.end());
  EXPECT_EQ(listed, planted);

  const struct {
    const char* name;
    bool removed;
  } kCases[] = {{"link", false},    {"fifo", false}, {"folder", false},
                {"foreign", false}, {"own", true},   {"missing", false}};
  for (const auto& c : kCases) {
    if (!root && std::string_view(c.name) == "foreign") continue;
    // Looks at the name itself, since a plain exists would follow "link" to its target. Taken
    // before the removal, it lets one rule fit each case: "own" must be gone, "link" must remain,
    // and "missing" must still be absent.
    const bool there = fs::exists(fs::symlink_status(root_ / c.name));
    EXPECT_EQ(RemoveOwnFile(folder.Get(), c.name), c.removed) << c.name;
    EXPECT_EQ(fs::exists(fs::symlink_status(root_ / c.name)), there && !c.removed) << c.name;
  }
  EXPECT_EQ(testing::TempDir::Read(temp_.File("victim")), "the victim's text");
}

}  // namespace
}  // namespace kestal
