// The text control's store against the core's in-memory list under long seeded runs of the same
// operations; the failing seed and step are printed.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/sturdiness/line_list_pair.h"
#include "tests/sturdiness/run_options.h"
#include "tests/support/random_bytes.h"
#include "tests/support/temp_dir.h"

namespace kestal::testing {
namespace {

TEST(LineLists, StoreAndMemoryListStayAlike) {
  TempDir dir;
  const std::uint64_t first = SturdySeed(1);
  const std::uint64_t steps = SturdySteps(20000);
  constexpr std::uint64_t kStepsPerRun = 400;
  for (std::uint64_t seed = first, done = 0; done < steps; ++seed, done += kStepsPerRun) {
    RandomBytes in(seed);
    LineListPair pair(dir.File("lists"));
    for (std::uint64_t step = 1; step <= kStepsPerRun; ++step) {
      pair.Step(in);
      const std::string d = step % 50 == 0 ? pair.SavedDifference() : pair.Difference();
      ASSERT_EQ(d, "") << "KESTAL_STURDY_SEED=" << seed << " step " << step << ": "
                       << pair.LastOperation();
    }
  }
}

}  // namespace
}  // namespace kestal::testing
