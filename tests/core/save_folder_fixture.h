// A folder for the files of one test and a state folder of its own (XDG_STATE_HOME), with what
// the save tests look at in them.
#pragma once

#include <grp.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include "core/text_file.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace kestal::testing {

namespace fs = std::filesystem;

class SaveFolderTest : public ::testing::Test {
 protected:
  std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }
  static void WriteFile(const std::string& path, std::string_view bytes) {
    TempDir::WriteAt(path, bytes);
  }
  static std::string ReadFile(const std::string& path) { return TempDir::Read(path); }
  static std::set<std::string> NamesIn(const fs::path& folder) {
    std::set<std::string> names;
    std::error_code absent;
    for (const auto& entry : fs::directory_iterator(folder, absent)) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }
  std::set<std::string> Names() const { return NamesIn(dir_); }
  // What unfinished saves left in the state folder (the test's own, and an unprivileged child's).
  std::set<std::string> Notes() const {
    std::set<std::string> names = NamesIn(state_ / "kestal-notepad/saves");
    names.merge(NamesIn(state_ / "nobody/kestal-notepad/saves"));
    return names;
  }
  static void Save(const std::string& path, std::string_view bytes) {
    TextFileWriter writer(path);
    writer.Write(bytes);
    writer.Commit();
  }
  // Becomes an unprivileged user with a state folder of its own under the test's; false when it
  // cannot. For a forked child only.
  bool BecomeNobody() const {
    constexpr uid_t kNobody = 65534;
    const std::string state = (state_ / "nobody").string();
    return ::mkdir(state.c_str(), 0700) == 0 && ::chown(state.c_str(), kNobody, kNobody) == 0 &&
           ::chmod(state_.c_str(), 0755) == 0 &&
           ::setenv("XDG_STATE_HOME", state.c_str(), 1) == 0 && ::setgroups(0, nullptr) == 0 &&
           ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
  }

  const TempDir files_;
  const TempDir stateHome_;
  const fs::path dir_ = files_.Path();
  const fs::path state_ = stateHome_.Path();
  const ScopedEnv stateEnv_{"XDG_STATE_HOME", state_.string()};
};

}  // namespace kestal::testing
