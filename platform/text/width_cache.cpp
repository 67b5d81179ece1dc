#include "platform/text/width_cache.h"

#include <algorithm>

namespace kestal {
namespace {

// A change is measured at once up to this many bytes, and so is each line of it; the rest is
// estimated and measured while the program is idle, kIdleStep bytes at a time (about a
// millisecond: the window stays responsive, and a step costs more than the event loop around it).
constexpr TextPos kMeasureStep = 1 << 18;
constexpr TextPos kIdleStep = 1 << 20;
constexpr std::uint32_t kPending = 1u << 31;

}  // namespace

void WidthCache::Clear() {
  widths_.clear();
  widths_.shrink_to_fit();
  maxWidth_ = 0;
  measureFrom_ = 0;
  pending_ = false;
}

void WidthCache::Recompute() {
  widths_.clear();
  pending_ = false;
  widths_.resize(static_cast<std::size_t>(store_.PieceCount()));
  measureFrom_ = store_.PieceCount();
  maxWidth_ = Fill(0, widths_, store_.Length(), false);
}

void WidthCache::Changed(const TextChange& change) {
  const auto first = widths_.begin() + change.first;
  const auto last = first + std::min<LineIndex>(change.removed, widths_.end() - first);
  const bool lostWidest =
      std::any_of(first, last, [this](std::uint32_t w) { return (w & ~kPending) >= maxWidth_; });
  // A line still being measured in idle time stays so: an edit does not measure it at once.
  const bool pending = std::any_of(first, last, [](std::uint32_t w) { return w & kPending; });
  if (change.first + change.removed <= measureFrom_) {
    measureFrom_ += change.inserted - change.removed;
  } else {
    measureFrom_ = std::min(measureFrom_, change.first);
  }
  auto at = first;
  if (last - first != change.inserted) {
    at = widths_.erase(first, last);
    at = widths_.insert(at, static_cast<std::size_t>(change.inserted), 0);
  }
  const std::int64_t widest =
      Fill(change.first, {at, at + change.inserted}, change.insertedLength, pending);
  if (lostWidest && widest < maxWidth_) {
    maxWidth_ = 0;
    for (const std::uint32_t w : widths_)
      maxWidth_ = std::max<std::int64_t>(maxWidth_, w & ~kPending);
  } else {
    maxWidth_ = std::max(maxWidth_, widest);
  }
}

std::int64_t WidthCache::Fill(LineIndex first, std::span<std::uint32_t> widths, TextPos length,
                              bool pending) {
  std::int64_t widest = 0;
  if (length > kMeasureStep) {
    // More than one measuring step of text: all of it is estimated now and measured later.
    StartPending(first);
    for (std::size_t k = 0; k < widths.size(); ++k) {
      widths[k] = Estimated(store_.PieceLength(first + static_cast<LineIndex>(k)));
      widest = std::max<std::int64_t>(widest, widths[k] & ~kPending);
    }
    return widest;
  }
  for (std::size_t k = 0; k < widths.size(); ++k) {
    widths[k] = Measure(first + static_cast<LineIndex>(k), pending ? 0 : kMeasureStep);
    widest = std::max<std::int64_t>(widest, widths[k] & ~kPending);
  }
  return widest;
}

std::uint32_t WidthCache::Measure(LineIndex line, TextPos budget) {
  const std::int64_t w = geometry_.WidthWithin(line, budget);
  if (w >= 0) return static_cast<std::uint32_t>(std::min<std::int64_t>(w, kPending - 1));
  StartPending(line);
  return Estimated(store_.PieceLength(line));
}

void WidthCache::StartPending(LineIndex from) {
  pending_ = true;
  measureFrom_ = std::min(measureFrom_, from);
}

std::uint32_t WidthCache::Estimated(TextPos length) const {
  const std::int64_t estimate = length * metrics_->averageWidth;
  return kPending | static_cast<std::uint32_t>(std::min<std::int64_t>(estimate, kPending - 1));
}

bool WidthCache::MeasurePending() {
  // Every line looked at costs at least one byte of the step, so a step stays short however many
  // lines are already measured.
  TextPos budget = kIdleStep;
  const auto count = static_cast<LineIndex>(widths_.size());
  while (measureFrom_ < count && budget > 0) {
    std::uint32_t& w = widths_[static_cast<std::size_t>(measureFrom_)];
    if (w & kPending) {
      w = Measure(measureFrom_, budget);
      if (w & kPending) return false;
      budget -= std::min(store_.PieceLength(measureFrom_), budget);
    }
    --budget;
    ++measureFrom_;
  }
  if (measureFrom_ < count) return false;
  pending_ = false;
  maxWidth_ = 0;
  for (const std::uint32_t w : widths_) maxWidth_ = std::max<std::int64_t>(maxWidth_, w);
  return true;
}

}  // namespace kestal
