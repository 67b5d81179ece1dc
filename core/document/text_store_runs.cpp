/*
 * Finds and replaces runs through two levels of running totals: a tree across the blocks and a
 * list inside each block. A lookup descends the tree to one block, searches that block's list, and
 * adds the two results. An edit changes a block's runs and list first, then passes the difference
 * to the tree and the grand total, so all of them agree when it returns. Callers hand in each
 * run's own sums, which are turned into running totals here. Tree slots follow block numbers, so a
 * change in the number of blocks means a rebuild.
 */
#include "core/document/text_store_runs.h"

#include <algorithm>
#include <bit>

namespace kestal {
namespace {

// Elements [from, to) of v become those of src: the tail moves once, if at all.
template <typename T>
void SpliceInto(std::vector<T>& v, std::size_t from, std::size_t to, const std::vector<T>& src) {
  const std::size_t common = std::min(to - from, src.size());
  const auto at = v.begin() + static_cast<std::ptrdiff_t>(from);
  std::copy(src.begin(), src.begin() + static_cast<std::ptrdiff_t>(common), at);
  if (src.size() > common) {
    v.insert(at + static_cast<std::ptrdiff_t>(common),
             src.begin() + static_cast<std::ptrdiff_t>(common), src.end());
  } else {
    // With equal lengths this range is empty and nothing moves.
    v.erase(at + static_cast<std::ptrdiff_t>(common), v.begin() + static_cast<std::ptrdiff_t>(to));
  }
}

}  // namespace

void StoreRuns::Assign(PieceRun run, RunSums sums) {
  blocks_.assign(1, Block{});
  blocks_[0].runs.push_back(run);
  blocks_[0].before.push_back(sums);
  Rebuild();
}

RunSums StoreRuns::Before(At at) const {
  RunSums before;
  // Each step clears the lowest set bit: for block 6 it adds tree_[6] (blocks 4 and 5), then
  // tree_[4] (blocks 0 to 3).
  for (std::size_t b = at.block; b > 0; b -= b & (~b + 1)) before += tree_[b];
  return before + blocks_[at.block].before[at.k];
}

// fits must hold for a prefix of the blocks and fail from there on, as the halving steps never go
// back.
template <typename Fits>
std::size_t StoreRuns::Descend(Fits&& fits, RunSums& before) const {
  const std::size_t n = blocks_.size();
  std::size_t at = 0;
  for (std::size_t step = std::bit_floor(n); step > 0; step /= 2) {
    if (at + step <= n && fits(before + tree_[at + step])) {
      at += step;
      before += tree_[at];
    }
  }
  if (at < n) return at;
  // Every block fitted, so the target lies at or past the end: step back into the last block and
  // take its sums out again.
  before -= blocks_[n - 1].before.back();
  return n - 1;
}

StoreRuns::Found StoreRuns::OfPiece(LineIndex i) const {
  RunSums before;
  const std::size_t b = Descend([i](const RunSums& upTo) { return upTo.pieces <= i; }, before);
  const std::vector<RunSums>& sums = blocks_[b].before;
  const LineIndex local = i - before.pieces;
  // The block's final total is left out of the search, so an index past the end gives the last
  // run. With piece totals 0, 3, 5, 9 and local 4, the search stops at 5, giving run 1, which
  // holds pieces 3 and 4.
  const auto it = std::upper_bound(sums.begin() + 1, sums.end() - 1, local,
                                   [](LineIndex p, const RunSums& s) { return p < s.pieces; });
  const auto k = static_cast<std::size_t>(it - sums.begin()) - 1;
  return {{b, k}, before + sums[k]};
}

StoreRuns::Found StoreRuns::OfPos(TextPos pos) const {
  RunSums before;
  const std::size_t b = Descend([pos](const RunSums& upTo) { return upTo.pos <= pos; }, before);
  const std::vector<RunSums>& sums = blocks_[b].before;
  const TextPos local = pos - before.pos;
  // A position equal to a run's start belongs to that run, and one inside a break to the run
  // before the break.
  const auto it = std::upper_bound(sums.begin() + 1, sums.end() - 1, local,
                                   [](TextPos p, const RunSums& s) { return p < s.pos; });
  const auto k = static_cast<std::size_t>(it - sums.begin()) - 1;
  return {{b, k}, before + sums[k]};
}

// On entry the entries after from hold single runs' sums; each becomes a running total in place,
// so before[from] must already be one.
void StoreRuns::Recount(Block& block, std::size_t from) {
  block.before.resize(block.runs.size() + 1);
  for (std::size_t k = from; k < block.runs.size(); ++k) {
    block.before[k + 1] = block.before[k] + block.before[k + 1];
  }
}

void StoreRuns::Add(std::size_t block, RunSums delta) {
  total_ += delta;
  // Visits just the slots that cover this block: for block 4 of 8 these are 5, 6 and 8.
  for (std::size_t at = block + 1; at < tree_.size(); at += at & (~at + 1)) tree_[at] += delta;
}

void StoreRuns::Rebuild() {
  const std::size_t n = blocks_.size();
  tree_.assign(n + 1, RunSums{});
  total_ = RunSums{};
  for (std::size_t b = 0; b < n; ++b) {
    tree_[b + 1] += blocks_[b].before.back();
    total_ += blocks_[b].before.back();
    // A slot's contributors all have lower numbers, so it is complete when passed up, and one pass
    // fills the tree.
    const std::size_t up = (b + 1) + ((b + 1) & (~(b + 1) + 1));
    if (up <= n) tree_[up] += tree_[b + 1];
  }
}

void StoreRuns::Replace(At from, At to, const std::vector<PieceRun>& fresh,
                        const std::vector<RunSums>& sums) {
  if (from.block == to.block) {
    Block& block = blocks_[from.block];
    const std::size_t size = block.runs.size() - (to.k - from.k) + fresh.size();
    if ((size >= block_ / 4 || blocks_.size() == 1) && size <= 2 * block_) {
      // Within one block: the runs move over, and the sums after them shift by the change.
      const auto f = static_cast<std::ptrdiff_t>(from.k);
      const auto m = static_cast<std::ptrdiff_t>(fresh.size());
      SpliceInto(block.runs, from.k, to.k, fresh);
      const RunSums start = block.before[from.k];
      // Read before the splice below overwrites these totals.
      const RunSums gone = block.before[to.k] - start;
      std::vector<RunSums>& before = block.before;
      // Totals 0, 3, 5, 9 with run 1 replaced by runs of 1 and 4 become 0, 3, 1, 4, 9, then 0, 3,
      // 4, 8, and the tail shifts by 3 to 12.
      SpliceInto(before, from.k + 1, to.k + 1, sums);
      RunSums added;
      for (std::ptrdiff_t k = f + 1; k <= f + m; ++k) {
        added += before[static_cast<std::size_t>(k)];
        before[static_cast<std::size_t>(k)] = start + added;
      }
      const RunSums delta = added - gone;
      for (auto k = static_cast<std::size_t>(f + m + 1); k < before.size(); ++k) before[k] += delta;
      Add(from.block, delta);
      return;
    }
  }
  // Across blocks, or a block grown too large or too small: the blocks touched, with a neighbour
  // where they would be left small, are laid out again in blocks of even size.
  std::size_t first = from.block;
  std::size_t last = to.block;
  std::vector<PieceRun> runs;
  std::vector<RunSums> lengths;
  const auto take = [&](std::size_t b, std::size_t k0, std::size_t k1) {
    const Block& block = blocks_[b];
    for (std::size_t k = k0; k < k1; ++k) {
      runs.push_back(block.runs[k]);
      lengths.push_back(block.before[k + 1] - block.before[k]);
    }
  };
  const std::size_t kept = from.k + (blocks_[last].runs.size() - to.k) + fresh.size();
  if (kept < block_ / 2 && blocks_.size() > last - first + 1) {
    if (last + 1 < blocks_.size()) {
      ++last;
    } else {
      // Here last is the final block and others exist outside the range, so first is above 0.
      --first;
    }
  }
  for (std::size_t b = first; b < from.block; ++b) take(b, 0, blocks_[b].runs.size());
  take(from.block, 0, from.k);
  runs.insert(runs.end(), fresh.begin(), fresh.end());
  lengths.insert(lengths.end(), sums.begin(), sums.end());
  take(to.block, to.k, blocks_[to.block].runs.size());
  for (std::size_t b = to.block + 1; b <= last; ++b) take(b, 0, blocks_[b].runs.size());

  // Rounded up, and at least one block even when no runs remain: 600 runs at 256 a block give
  // three blocks of 200.
  const std::size_t count = std::max<std::size_t>(1, (runs.size() + block_ - 1) / block_);
  std::vector<Block> laid(count);
  for (std::size_t c = 0; c < count; ++c) {
    const std::size_t k0 = runs.size() * c / count;
    const std::size_t k1 = runs.size() * (c + 1) / count;
    Block& block = laid[c];
    block.runs.assign(runs.begin() + static_cast<std::ptrdiff_t>(k0),
                      runs.begin() + static_cast<std::ptrdiff_t>(k1));
    block.before.assign(1, RunSums{});
    block.before.insert(block.before.end(), lengths.begin() + static_cast<std::ptrdiff_t>(k0),
                        lengths.begin() + static_cast<std::ptrdiff_t>(k1));
    Recount(block, 0);
  }
  const auto at = blocks_.begin() + static_cast<std::ptrdiff_t>(first);
  // Same number of blocks: the others keep their tree slots, so adding each block's difference is
  // enough.
  if (count == last - first + 1) {
    for (std::size_t c = 0; c < count; ++c) {
      const RunSums was = blocks_[first + c].before.back();
      blocks_[first + c] = std::move(laid[c]);
      Add(first + c, blocks_[first + c].before.back() - was);
    }
    return;
  }
  blocks_.erase(at, at + static_cast<std::ptrdiff_t>(last - first + 1));
  blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(first),
                 std::make_move_iterator(laid.begin()), std::make_move_iterator(laid.end()));
  Rebuild();
}

}  // namespace kestal
