// A folder for the files of one test and a state folder of its own (XDG_STATE_HOME), with what
// the save tests look at in them.
#pragma once

#include <grp.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "core/text_file.h"
#include "tests/support/scoped_env.h"

namespace kestal::testing {

namespace fs = std::filesystem;

class SaveFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "kestal-file-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    pattern = (fs::temp_directory_path() / "kestal-state-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    state_ = pattern;
    stateEnv_ = std::make_unique<ScopedEnv>("XDG_STATE_HOME", state_.string());
  }
  void TearDown() override {
    stateEnv_.reset();
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
    fs::remove_all(state_, ignored);
  }
  std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }
  static void WriteFile(const std::string& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::ssize(bytes));
  }
  static std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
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
           ::chmod(state_.c_str(), 0755) == 0 && ::setenv("XDG_STATE_HOME", state.c_str(), 1) == 0 &&
           ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
  }

  fs::path dir_;
  fs::path state_;
  std::unique_ptr<ScopedEnv> stateEnv_;
};

}  // namespace kestal::testing
