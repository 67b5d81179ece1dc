// What a save keeps of the file it replaces: its extended attributes, its ACL, its owner, group and
// mode, read back with the system's own attr and acl tools.
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>

#include "tests/core/save_folder_fixture.h"

namespace kestal::testing {
namespace {

// Runs a shell command; its output, and whether it succeeded.
std::pair<std::string, bool> Shell(const std::string& command) {
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return {"", false};
  std::string out;
  std::array<char, 4096> chunk{};
  while (const std::size_t n = std::fread(chunk.data(), 1, chunk.size(), pipe)) {
    out.append(chunk.data(), n);
  }
  return {out, ::pclose(pipe) == 0};
}

std::string Quoted(const std::string& path) {
  return "'" + path + "'";
}

// Everything of the file a save must keep, as text to compare: every extended attribute (the ACL
// among them) byte for byte, the ACL as the acl tools read it, owner, group and mode.
std::string Identity(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return "missing";
  return Shell("getfattr --absolute-names -d -m - -e hex " + Quoted(path)).first +
         Shell("getfacl -c " + Quoted(path)).first + "owner " + std::to_string(st.st_uid) +
         ", group " + std::to_string(st.st_gid) + ", mode " + std::to_string(st.st_mode & 07777);
}

class SavedAttributesTest : public SaveFolderTest {
 protected:
  void SetUp() override {
    SaveFolderTest::SetUp();
    const std::string probe = PathOf("probe");
    WriteFile(probe, "");
    if (!Shell("getfattr --version && getfacl --version").second) {
      GTEST_SKIP() << "getfattr and getfacl (Debian's attr and acl packages) are not installed";
    }
    if (!Shell("setfattr -n user.probe -v 1 " + Quoted(probe)).second ||
        !Shell("setfacl -m u:nobody:r " + Quoted(probe)).second) {
      GTEST_SKIP() << "the file system of " << dir_ << " keeps no user attributes or no ACLs";
    }
    fs::remove(probe);
  }
};

TEST_F(SavedAttributesTest, SaveKeepsAttributesAclOwnerAndMode) {
  struct Case {
    const char* name;
    const char* setUp;  // a shell command on $F, the file, and $D, its folder
    bool asRoot;
  };
  const Case cases[] = {
      {"user attributes", "setfattr -n user.origin -v kept $F && setfattr -n user.empty $F", false},
      // Its mask shows as the group bits: without the ACL the group would gain rw-.
      {"an ACL wider than its group", "setfacl -m u:nobody:rw-,g::r-- $F", false},
      {"no ACL in a folder whose new files get one", "setfacl -d -m u:nobody:rwx $D", false},
      {"another owner and group, set-group-ID", "chown 65534:65534 $F && chmod 2660 $F", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.asRoot && ::geteuid() != 0) continue;
    const fs::path folder = dir_ / "case";
    fs::create_directory(folder);
    const std::string file = (folder / "doc.txt").string();
    WriteFile(file, "old text");
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    const auto [out, ok] =
        Shell("F=" + Quoted(file) + " D=" + Quoted(folder.string()) + "; " + c.setUp);
    ASSERT_TRUE(ok) << out;
    const std::string before = Identity(file);
    Save(file, "new text");
    EXPECT_EQ(ReadFile(file), "new text");
    EXPECT_EQ(Identity(file), before);
    EXPECT_EQ(NamesIn(folder), std::set<std::string>{"doc.txt"});
    EXPECT_EQ(Notes(), std::set<std::string>{});
    fs::remove_all(folder);
  }
}

}  // namespace
}  // namespace kestal::testing
