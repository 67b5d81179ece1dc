// The store's runs in blocks of four, against the same runs in one plain list: replacing runs
// anywhere, finding the run of a piece and of a position, and the blocks' own check.
#include "core/document/text_store_runs.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace kestal {
namespace {

struct Plain {
  std::vector<PieceRun> runs;
  std::vector<RunSums> sums;
};

StoreRuns::At AtIndex(const StoreRuns& runs, std::size_t index) {
  StoreRuns::At at = runs.Begin();
  for (std::size_t k = 0; k < index; ++k) at = runs.Next(at);
  return at;
}

// Each run's sums are told by its first: count pieces, and a length drawn for it.
RunSums SumsOf(const PieceRun& run) {
  return {static_cast<LineIndex>(run.count), static_cast<TextPos>(run.first % 7 + 2)};
}

TEST(StoreRuns, MatchPlainRunsUnderReplacementsAnywhere) {
  std::mt19937 random(5);
  StoreRuns runs(4);
  Plain plain{{{1, 3}}, {SumsOf({1, 3})}};
  runs.Assign(plain.runs[0], plain.sums[0]);
  std::uint64_t next = 2;
  for (int step = 0; step < 3000; ++step) {
    const std::size_t size = plain.runs.size();
    // Mostly small replacements, now and then one of many runs either way.
    const bool wide = step % 97 == 0;
    const std::size_t from = random() % (size + 1);
    std::size_t to = std::min(size, from + random() % (wide ? 60 : 3));
    std::vector<PieceRun> fresh(random() % (wide ? 80 : 4));
    if (from == 0 && to == size && fresh.empty()) fresh.resize(1);
    std::vector<RunSums> sums;
    for (PieceRun& run : fresh) {
      run = {next++, 1 + random() % 3};
      sums.push_back(SumsOf(run));
    }
    runs.Replace(AtIndex(runs, from), AtIndex(runs, to), fresh, sums);
    plain.runs.erase(plain.runs.begin() + from, plain.runs.begin() + to);
    plain.runs.insert(plain.runs.begin() + from, fresh.begin(), fresh.end());
    plain.sums.erase(plain.sums.begin() + from, plain.sums.begin() + to);
    plain.sums.insert(plain.sums.begin() + from, sums.begin(), sums.end());

    ASSERT_EQ(runs.Check(SumsOf), "") << "step " << step;
    RunSums before;
    std::size_t index = 0;
    runs.ForEachFrom({runs.Begin(), {}}, [&](const PieceRun& run, RunSums at) {
      EXPECT_EQ(run.first, plain.runs[index].first);
      EXPECT_EQ(at, before);
      before += plain.sums[index++];
      return true;
    });
    ASSERT_EQ(index, plain.runs.size()) << "step " << step;
    ASSERT_EQ(runs.Total(), before);
    // Every piece and position, and those past the end, found in the run holding them.
    before = {};
    for (std::size_t k = 0; k < plain.runs.size(); ++k) {
      const RunSums after = before + plain.sums[k];
      for (const LineIndex i : {before.pieces, after.pieces - 1}) {
        ASSERT_EQ(runs.OfPiece(i).before, before) << "step " << step << " piece " << i;
      }
      for (const TextPos p : {before.pos, after.pos - 1}) {
        ASSERT_EQ(runs.OfPos(p).before, before) << "step " << step << " pos " << p;
      }
      before = after;
    }
    const RunSums last = before - plain.sums.back();
    EXPECT_EQ(runs.OfPiece(before.pieces + 5).before, last);
    EXPECT_EQ(runs.OfPos(before.pos + 5).before, last);
  }
}

}  // namespace
}  // namespace kestal
