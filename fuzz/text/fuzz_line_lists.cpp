// Runs the same LineList operations, encoder and typed characters on the text control's store and
// on the core's in-memory list, and stops at the first step after which their lines or saved
// bytes differ.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/text/fuzz_input.h"
#include "tests/sturdiness/line_list_pair.h"

namespace {

using kestal::fuzz::Input;

const std::string& FileStem() {
  static const std::string stem =
      std::string(::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + "/kestal-fuzz-lists-" +
      std::to_string(::getpid());
  return stem;
}

[[noreturn]] void Fail(int step, const std::string& operation, const std::string& difference) {
  std::fprintf(stderr, "step %d, %s: %s\n", step, operation.c_str(), difference.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Input in(data, size);
  kestal::testing::LineListPair pair(FileStem());
  int step = 0;
  while (!in.Empty()) {
    pair.Step(in);
    ++step;
    if (const std::string d = pair.Difference(); !d.empty()) Fail(step, pair.LastOperation(), d);
  }
  if (const std::string d = pair.SavedDifference(); !d.empty()) Fail(step, "final save", d);
  return 0;
}
