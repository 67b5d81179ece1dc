// The main of every GoogleTest binary: each test runs with a state folder of its own, so that
// recovery data an editor leaves in one test is never brought back by the editor of the next, and
// each process with a settings folder of its own, so that the folder a file dialog remembers in one
// test binary is never where another one starts.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>

#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace {

class FreshStateHome : public testing::EmptyTestEventListener {
 public:
  void OnTestStart(const testing::TestInfo&) override {
    folder_ = std::make_unique<kestal::testing::TempDir>();
    env_ = std::make_unique<kestal::testing::ScopedEnv>("XDG_STATE_HOME", folder_->Path().string());
  }
  void OnTestEnd(const testing::TestInfo&) override {
    env_.reset();
    folder_.reset();
  }

 private:
  std::unique_ptr<kestal::testing::TempDir> folder_;
  std::unique_ptr<kestal::testing::ScopedEnv> env_;
};

}  // namespace

int main(int argc, char** argv) {
  // What lives outside a single test (a suite's fixture, the test listing) gets one too.
  const kestal::testing::TempDir processFolder;
  const kestal::testing::ScopedEnv processEnv("XDG_STATE_HOME", processFolder.Path().string());
  const kestal::testing::TempDir configFolder;
  const kestal::testing::ScopedEnv configEnv("XDG_CONFIG_HOME", configFolder.Path().string());
  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new FreshStateHome);
  return RUN_ALL_TESTS();
}
