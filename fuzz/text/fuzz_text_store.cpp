// Drives the text store with edits, undo and byte maps read from the input, and checks it against
// the plain reference after every step.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/text/fuzz_input.h"
#include "tests/core/document/store_reference_pair.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kestal::fuzz::Input in(data, size);
  kestal::testing::StoreReferencePair pair;
  pair.Start(in);
  for (int step = 1; !in.Empty(); ++step) {
    pair.Step(in);
    if (const std::string d = pair.Difference(); !d.empty()) {
      std::fprintf(stderr, "step %d, %s: %s\n", step, pair.LastOperation().c_str(), d.c_str());
      std::abort();
    }
  }
  return 0;
}
