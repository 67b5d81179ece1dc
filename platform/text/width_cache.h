// The width of every line without wrapping, and the widest, for the horizontal scroll bar. A
// change is measured at once when it is small; more text, or one line too long for that, is
// estimated and measured later, a bounded step at a time, so that no edit waits for a long line.
// Invariant: every width before the first pending one is exact, and once none is pending Widest()
// is the exact width of the widest line.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/text/line_geometry.h"
#include "platform/text/model/text_store.h"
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
  // Widths of the lines from first on, measured at once or, for more than a measuring step of
  // text, estimated; returns the widest.
  std::int64_t Fill(LineIndex first, std::span<std::uint32_t> widths, TextPos length, bool pending);
  // A line's width, or an estimate marked pending when the line is too long to measure at once.
  std::uint32_t Measure(LineIndex line, TextPos budget);
  // Marks the widths from line from on as waiting for MeasurePending.
  void StartPending(LineIndex from);
  // The width of a line of length bytes, estimated and marked pending.
  std::uint32_t Estimated(TextPos length) const;

  const TextStore& store_;
  LineGeometry& geometry_;
  const TextMetrics* metrics_ = nullptr;
  std::vector<std::uint32_t> widths_;  // each piece's width; the top bit marks an estimate
  LineIndex measureFrom_ = 0;          // no width before this one is pending
  std::int64_t maxWidth_ = 0;
  bool pending_ = false;
};

}  // namespace kestal
