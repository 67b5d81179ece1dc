// The text store's sequence of runs, kept in blocks of a few hundred runs with the pieces and
// positions before each run of its block, and a Fenwick tree over the blocks' sums: finding the
// run of a piece or of a position, and replacing a few runs, cost the log of the number of runs
// plus a block, however many edits lie scattered over the text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/line_list.h"

namespace kestal {

// Pieces [first, first + count) of one buffer's whole pieces, or one edited line (count 1): the
// store says which.
struct PieceRun {
  std::uint64_t first;
  std::uint64_t count;
};

// Pieces and positions: before a run, or taken by runs (each run's break counted as two).
struct RunSums {
  LineIndex pieces = 0;
  TextPos pos = 0;
  RunSums& operator+=(RunSums o) {
    pieces += o.pieces;
    pos += o.pos;
    return *this;
  }
  RunSums& operator-=(RunSums o) {
    pieces -= o.pieces;
    pos -= o.pos;
    return *this;
  }
  friend RunSums operator+(RunSums a, RunSums b) { return a += b; }
  friend RunSums operator-(RunSums a, RunSums b) { return a -= b; }
  friend bool operator==(RunSums, RunSums) = default;
};

class StoreRuns {
 public:
  // Run k of block block; k == the block's size only for the end of the last block.
  struct At {
    std::size_t block = 0;
    std::size_t k = 0;
    friend bool operator==(At, At) = default;
  };
  // A run's place and the sums before it.
  struct Found {
    At at;
    RunSums before;
  };

  // blockRuns: about how many runs a block holds (a few in tests, to cross blocks often).
  explicit StoreRuns(std::size_t blockRuns = 256) : block_(blockRuns) {}

  // One run taking sums (its pieces, its length plus two).
  void Assign(PieceRun run, RunSums sums);

  RunSums Total() const { return total_; }
  const PieceRun& Run(At at) const { return blocks_[at.block].runs[at.k]; }
  RunSums SumsOf(At at) const {
    const Block& b = blocks_[at.block];
    return b.before[at.k + 1] - b.before[at.k];
  }
  RunSums Before(At at) const;
  At Begin() const { return {}; }
  At End() const { return {blocks_.size() - 1, blocks_.back().runs.size()}; }
  bool IsEnd(At at) const { return at == End(); }
  At Next(At at) const {
    if (++at.k == blocks_[at.block].runs.size() && at.block + 1 < blocks_.size()) {
      return {at.block + 1, 0};
    }
    return at;
  }
  At Prev(At at) const {
    if (at.k > 0) return {at.block, at.k - 1};
    return {at.block - 1, blocks_[at.block - 1].runs.size() - 1};
  }
  // The run holding piece i, and the one holding position pos; the last run past the end.
  Found OfPiece(LineIndex i) const;
  Found OfPos(TextPos pos) const;

  // Runs [from, to) become fresh, whose sums are sums.
  void Replace(At from, At to, const std::vector<PieceRun>& fresh,
               const std::vector<RunSums>& sums);

  // Calls fn(const PieceRun&, RunSums before) for each run from at on while it returns true.
  template <typename Fn>
  void ForEachFrom(Found from, Fn&& fn) const;

  // What is wrong with the blocks and the tree (each run's sums as given by sumsOf(run) from
  // scratch), or empty.
  template <typename Sums>
  std::string Check(Sums&& sumsOf) const;

 private:
  struct Block {
    std::vector<PieceRun> runs;
    std::vector<RunSums> before{RunSums{}};  // one more than runs: the last is the block's sums
  };

  void Recount(Block& block, std::size_t from);
  void Rebuild();
  void Add(std::size_t block, RunSums delta);
  // The block holding what the tree is searched for, and the sums before it.
  template <typename Less>
  std::size_t Descend(Less&& fits, RunSums& before) const;

  std::size_t block_;
  std::vector<Block> blocks_{Block{}};
  std::vector<RunSums> tree_{RunSums{}, RunSums{}};  // Fenwick tree over the blocks' sums
  RunSums total_;
};

template <typename Fn>
void StoreRuns::ForEachFrom(Found from, Fn&& fn) const {
  RunSums before = from.before;
  for (std::size_t b = from.at.block; b < blocks_.size(); ++b) {
    const Block& block = blocks_[b];
    for (std::size_t k = b == from.at.block ? from.at.k : 0; k < block.runs.size(); ++k) {
      if (!fn(block.runs[k], before)) return;
      before += block.before[k + 1] - block.before[k];
    }
  }
}

template <typename Sums>
std::string StoreRuns::Check(Sums&& sumsOf) const {
  RunSums total;
  for (std::size_t b = 0; b < blocks_.size(); ++b) {
    const Block& block = blocks_[b];
    const std::string where = " in block " + std::to_string(b);
    if (blocks_.size() > 1 && (block.runs.size() < block_ / 4 || block.runs.empty())) {
      return "a block too small" + where;
    }
    if (block.runs.size() > 2 * block_) return "a block too large" + where;
    if (block.before.size() != block.runs.size() + 1 || block.before[0] != RunSums{}) {
      return "sums of the wrong shape" + where;
    }
    for (std::size_t k = 0; k < block.runs.size(); ++k) {
      const RunSums sums = sumsOf(block.runs[k]);
      if (block.before[k + 1] - block.before[k] != sums) {
        return "run " + std::to_string(k) + where + " has sums that are not its own";
      }
    }
    RunSums before;
    for (std::size_t at = b + 1; at > 0; at -= at & (~at + 1)) before += tree_[at];
    if (before - block.before.back() != total) return "the tree's sums are off" + where;
    total += block.before.back();
  }
  if (tree_.size() != blocks_.size() + 1) return "a tree of the wrong size";
  if (total != total_) return "the total is off";
  return {};
}

}  // namespace kestal
