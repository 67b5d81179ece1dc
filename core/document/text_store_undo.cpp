// The text store's undo history: each group holds the runs its changes replaced, or the byte map
// that reverses them, and an undo puts them back group by group.
#include "core/document/text_store.h"

#include <algorithm>
#include <utility>

namespace kestal {

void TextStore::ClearUndo() {
  for (const UndoGroup& group : undo_) {
    for (const UndoStep& step : group) FreeAll(step.old);
  }
  undo_.clear();
  groupOpen_ = false;
}

void TextStore::Record(UndoStep step) {
  if (!groupOpen_ || undo_.empty()) {
    undo_.emplace_back();
    groupOpen_ = true;
  }
  UndoGroup& group = undo_.back();
  if (!group.empty() && !step.mapped && !group.back().mapped) {
    UndoStep& prev = group.back();
    const LineIndex sf = step.first;
    const LineIndex se = sf + step.oldCount;
    const LineIndex pf = prev.first;
    const LineIndex pe = pf + prev.newCount;
    if (sf <= pe && se >= pf) {
      // The two steps touch: the lines this one replaced inside the previous one's new lines are
      // gone for good, those outside it join the previous one's old lines.
      std::vector<Run> old;
      CutRuns(step.old, 0, std::max<LineIndex>(pf - sf, 0), old);
      for (const Run& run : prev.old) PushRun(old, run, loadedPieces_);
      std::vector<Run> gone;
      CutRuns(step.old, std::max(pf, sf) - sf, std::min(pe, se) - sf, gone);
      FreeAll(gone);
      std::vector<Run> after;
      CutRuns(step.old, std::max(pe, sf) - sf, se - sf, after);
      for (const Run& run : after) PushRun(old, run, loadedPieces_);
      prev.oldCount = std::max<LineIndex>(pf - sf, 0) + prev.oldCount +
                      std::max<LineIndex>(se - std::max(pe, sf), 0);
      const LineIndex overlap = std::min(se, pe) - std::max(sf, pf);
      prev.first = std::min(sf, pf);
      prev.newCount = step.newCount + prev.newCount - overlap;
      prev.old = std::move(old);
      const TextPos a = std::min(prev.oldRange.pos, step.oldRange.pos);
      const TextPos b =
          std::max(prev.oldRange.pos + prev.newLength, step.oldRange.pos + step.oldRange.length);
      prev.oldRange = {a, b - prev.newLength + prev.oldRange.length - a};
      prev.newLength = b - step.oldRange.length + step.newLength - a;
      return;
    }
  }
  group.push_back(std::move(step));
}

TextRange TextStore::Union(TextRange restored, bool first, const UndoStep& step) {
  const TextRange put = step.oldRange;
  if (first) return put;
  // Carry the range put back so far over this step, then widen it to take this step's text.
  const auto carry = [&](TextPos x) {
    if (x <= put.pos) return x;
    if (x >= put.pos + step.newLength) return x + put.length - step.newLength;
    return put.pos + put.length;
  };
  const TextPos a = std::min(carry(restored.pos), put.pos);
  const TextPos b = std::max(carry(restored.pos + restored.length), put.pos + put.length);
  return {a, b - a};
}

TextRange TextStore::Undo() {
  if (RefusesChange()) return {};
  if (undo_.empty()) return {};
  UndoGroup group = std::move(undo_.back());
  undo_.pop_back();
  groupOpen_ = false;
  TextRange restored;
  for (auto it = group.rbegin(); it != group.rend(); ++it) {
    UndoStep& step = *it;
    if (observer_) observer_->BeforeChange({step.oldRange.pos, step.newLength});
    const TextChange change{step.first,        step.newCount,  step.oldCount,
                            step.oldRange.pos, step.newLength, step.oldRange.length};
    if (step.mapped) {
      runWork_(InPlaceBytes(static_cast<std::uint64_t>(step.newLength)),
               [&] { MapInPlace(step.first, step.first + step.newCount, step.unmap); });
      modified_ = true;
      Notify(TextChange{step.first, step.newCount, step.newCount, step.oldRange.pos, step.newLength,
                        step.oldRange.length, &step.unmap});
    } else {
      ReplacePieces(step.first, step.newCount, step.old, change, nullptr);
    }
    restored = Union(restored, it == group.rbegin(), step);
  }
  return restored;
}

}  // namespace kestal
