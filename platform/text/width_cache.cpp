#include "platform/text/width_cache.h"

#include <algorithm>
#include <vector>

namespace kestal {
namespace {

// A change is measured at once up to this many bytes, with the lines of the blocks it touches; the
// rest is estimated and measured while the program is idle, kIdleStep bytes at a time (about a
// millisecond: the window stays responsive, and a step costs more than the event loop around it).
constexpr TextPos kMeasureStep = 1 << 18;
constexpr TextPos kIdleStep = 1 << 20;
// What looking at a line costs beside its bytes, so that a step of empty lines stays short too.
constexpr TextPos kLineCost = 16;
constexpr std::uint32_t kPending = 1u << 31;
constexpr LineIndex kBlockLines = 64;

// Room for at least n elements, growing geometrically so that many small changes stay linear.
template <typename T>
void ReserveRoom(std::vector<T>& v, std::size_t n) {
  if (v.capacity() < n) v.reserve(std::max(n, 2 * v.capacity()));
}

std::uint32_t Exact(std::int64_t width) {
  return static_cast<std::uint32_t>(std::min<std::int64_t>(width, kPending - 1));
}

}  // namespace

void WidthCache::Clear() {
  std::vector<Block>().swap(blocks_);
  std::vector<LineIndex>().swap(firstLines_);
  maxWidth_ = 0;
  measureFrom_ = 0;
  resumeLine_ = -1;
  pending_ = false;
}

void WidthCache::Recompute() {
  Clear();
  blocks_ = Form(0, store_.PieceCount(), false);
  Renumber(0);
  RecountWidest();
  if (std::any_of(blocks_.begin(), blocks_.end(), [](Block b) { return b.width & kPending; })) {
    StartPending(0);
  }
}

std::size_t WidthCache::BlockOf(LineIndex line) const {
  const auto it = std::upper_bound(firstLines_.begin(), firstLines_.end() - 1, line);
  return static_cast<std::size_t>(std::max<std::ptrdiff_t>(it - firstLines_.begin() - 1, 0));
}

void WidthCache::Renumber(std::size_t from) {
  ReserveRoom(firstLines_, blocks_.size() + 1);
  firstLines_.resize(blocks_.size() + 1);
  if (from == 0) firstLines_[0] = 0;
  for (std::size_t b = from; b < blocks_.size(); ++b) {
    firstLines_[b + 1] = firstLines_[b] + blocks_[b].lines;
  }
}

void WidthCache::RecountWidest() {
  maxWidth_ = 0;
  for (const Block& b : blocks_) maxWidth_ = std::max<std::int64_t>(maxWidth_, b.width & ~kPending);
}

TextPos WidthCache::Start(LineIndex line) const {
  return line >= store_.PieceCount() ? store_.Length() + 2 : store_.LineOffset(line);
}

// The blocks the change touches are formed again from their lines as they are now, with a small
// block after them, so that edits do not leave a trail of tiny blocks.
void WidthCache::Changed(const TextChange& change) {
  if (blocks_.empty()) return;
  const std::size_t b0 = BlockOf(change.first);
  std::size_t b1 = BlockOf(change.first + std::max<LineIndex>(change.removed, 1) - 1);
  if (b1 + 1 < blocks_.size() && blocks_[b1 + 1].lines < kBlockLines / 2) ++b1;
  const auto begin = blocks_.begin() + static_cast<std::ptrdiff_t>(b0);
  const auto end = blocks_.begin() + static_cast<std::ptrdiff_t>(b1) + 1;
  const bool lostWidest =
      std::any_of(begin, end, [this](Block b) { return (b.width & ~kPending) >= maxWidth_; });
  // A block still being measured in idle time stays so: an edit does not measure it at once.
  const bool pending = std::any_of(begin, end, [](Block b) { return b.width & kPending; });
  const LineIndex first = firstLines_[b0];
  const LineIndex last = firstLines_[b1 + 1] + change.inserted - change.removed;
  std::vector<Block> fresh = Form(first, last, pending);
  if (measureFrom_ > b1) {
    measureFrom_ = measureFrom_ + fresh.size() - (b1 - b0 + 1);
  } else {
    measureFrom_ = std::min(measureFrom_, b0);
  }
  if (std::any_of(fresh.begin(), fresh.end(), [](Block b) { return b.width & kPending; })) {
    StartPending(b0);
  }
  resumeLine_ = -1;
  std::int64_t widest = 0;
  for (const Block& b : fresh) widest = std::max<std::int64_t>(widest, b.width & ~kPending);
  if (fresh.size() == b1 - b0 + 1) {
    std::copy(fresh.begin(), fresh.end(), begin);
  } else if (b0 == 0 && b1 + 1 == blocks_.size()) {
    blocks_ = std::move(fresh);
  } else {
    blocks_.erase(begin, end);
    blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(b0), fresh.begin(), fresh.end());
  }
  Renumber(b0);
  if (lostWidest && widest < maxWidth_) {
    RecountWidest();
  } else {
    maxWidth_ = std::max(maxWidth_, widest);
  }
}

std::vector<WidthCache::Block> WidthCache::Form(LineIndex first, LineIndex end, bool pending) {
  std::vector<Block> blocks;
  ReserveRoom(blocks, static_cast<std::size_t>((end - first + kBlockLines - 1) / kBlockLines));
  if (pending || Start(end) - Start(first) > kMeasureStep) {
    // As wide as its average line: close for a block of alike lines or of one long line. A block
    // of empty lines is exact at once, so that idle time need not look at each of them.
    LineIndex from = first;
    store_.ForEachPieceGroup(first, end, kBlockLines, [&](TextPos bytes) {
      const LineIndex to = std::min(from + kBlockLines, end);
      const std::int64_t w = bytes / (to - from) * metrics_->averageWidth;
      blocks.push_back(
          {static_cast<std::uint32_t>(to - from), bytes == 0 ? 0 : kPending | Exact(w)});
      from = to;
    });
    return blocks;
  }
  TextPos budget = kMeasureStep;
  for (LineIndex from = first; from < end; from += kBlockLines) {
    const LineIndex to = std::min(from + kBlockLines, end);
    const auto lines = static_cast<std::uint32_t>(to - from);
    std::int64_t widest = 0;
    blocks.push_back({lines, MeasureLines(from, to, budget, widest)});
  }
  return blocks;
}

std::uint32_t WidthCache::MeasureLines(LineIndex first, LineIndex end, TextPos& budget,
                                       std::int64_t& widest) {
  for (LineIndex line = first; line < end; ++line) {
    const std::uint32_t w = Measure(line, budget);
    if (w & kPending) {
      return kPending | Exact(std::max<std::int64_t>(widest, w & ~kPending));
    }
    widest = std::max<std::int64_t>(widest, w);
  }
  return Exact(widest);
}

std::uint32_t WidthCache::Measure(LineIndex line, TextPos& budget) {
  const TextPos cost = geometry_.Unmeasured(line);
  if (cost == 0 && store_.PieceLength(line) == 0) {
    budget -= kLineCost;
    return 0;
  }
  if (cost + kLineCost > budget) {
    // Measured as far as the budget goes; the line keeps what was measured of it.
    if (budget > 0) geometry_.WidthWithin(line, budget);
    budget = 0;
    const std::int64_t estimate = store_.PieceLength(line) * metrics_->averageWidth;
    return kPending | Exact(estimate);
  }
  budget -= cost + kLineCost;
  return Exact(geometry_.WidthWithin(line, cost));
}

void WidthCache::StartPending(std::size_t from) {
  pending_ = true;
  measureFrom_ = std::min(measureFrom_, from);
}

bool WidthCache::MeasurePending() {
  TextPos budget = kIdleStep;
  while (measureFrom_ < blocks_.size() && budget > 0) {
    Block& block = blocks_[measureFrom_];
    if (block.width & kPending) {
      const LineIndex end = firstLines_[measureFrom_ + 1];
      LineIndex line = resumeLine_ >= 0 ? resumeLine_ : firstLines_[measureFrom_];
      std::int64_t widest = resumeLine_ >= 0 ? resumeWidest_ : 0;
      for (; line < end; ++line) {
        const std::uint32_t w = Measure(line, budget);
        if (w & kPending) break;
        widest = std::max<std::int64_t>(widest, w);
        if (budget <= 0 && line + 1 < end) {
          ++line;
          break;
        }
      }
      if (line < end) {
        // Resumed at this line by the next step.
        resumeLine_ = line;
        resumeWidest_ = widest;
        return false;
      }
      resumeLine_ = -1;
      block.width = Exact(widest);
    }
    budget -= kLineCost;
    ++measureFrom_;
  }
  if (measureFrom_ < blocks_.size()) return false;
  pending_ = false;
  RecountWidest();
  return true;
}

}  // namespace kestal
