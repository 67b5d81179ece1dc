// The width of every line without wrapping, and the widest, for the horizontal scroll bar. A
// change is measured at once when it is small; more text, or one line too long for that, is
// estimated and measured later, a bounded step at a time, so that no edit waits for a long line.
// The widths are kept per block of lines, the widest of each. Invariant: every block before the
// first pending one is exact, and once none is pending Widest() is the exact width of the widest
// line.
#pragma once

#include <cstdint>
#include <vector>

#include "core/document/text_store.h"
#include "platform/text/line_geometry.h"
#include "platform/text/text_metrics.h"

namespace kestal {

class WidthCache {
 public:
  WidthCache(const TextStore& store, LineGeometry& geometry) : store_(store), geometry_(geometry) {}

  // The estimates use the metrics' average width.
  void SetMetrics(const TextMetrics* metrics) { metrics_ = metrics; }
  // No widths at all (wrapped text needs none).
  void Clear();
  // Every line again, as after loading.
  void Recompute();
  void Changed(const TextChange& change);
  // Measures pending widths, a bounded amount of text per call; true when none is left.
  bool MeasurePending();
  // Whether some width is still an estimate waiting for MeasurePending.
  bool Pending() const { return pending_; }
  std::int64_t Widest() const { return maxWidth_; }

 private:
  // Consecutive lines and the width of the widest of them; the top bit of width marks an estimate.
  // A block holds a few dozen lines, so the widths cost a fraction of a byte per line.
  struct Block {
    std::uint32_t lines;
    std::uint32_t width;
  };
  // The block holding line (0 <= line < the lines the blocks cover).
  std::size_t BlockOf(LineIndex line) const;
  // Blocks for lines [first, end) of the text, measured at once when there is little to measure
  // and nothing of it was pending, otherwise estimated.
  std::vector<Block> Form(LineIndex first, LineIndex end, bool pending);
  // The width of the widest of lines [first, end), or an estimate marked pending when the budget
  // runs out first.
  std::uint32_t MeasureLines(LineIndex first, LineIndex end, TextPos& budget, std::int64_t& widest);
  // A line's width, or an estimate marked pending when it needs more than budget, which the
  // measuring uses up.
  std::uint32_t Measure(LineIndex line, TextPos& budget);
  // The position where line begins; past the last piece, where another would.
  TextPos Start(LineIndex line) const;
  // Marks the widths from block from on as waiting for MeasurePending.
  void StartPending(std::size_t from);
  void Renumber(std::size_t from);
  void RecountWidest();

  const TextStore& store_;
  LineGeometry& geometry_;
  const TextMetrics* metrics_ = nullptr;
  std::vector<Block> blocks_;
  std::vector<LineIndex> firstLines_;  // of each block, and one more: the lines covered
  std::size_t measureFrom_ = 0;        // no block before this one is pending
  // Within block measureFrom_, the lines before resumeLine_ are measured, the widest so far.
  LineIndex resumeLine_ = -1;
  std::int64_t resumeWidest_ = 0;
  std::int64_t maxWidth_ = 0;
  bool pending_ = false;
};

}  // namespace kestal
