// The text store's look at itself: what its runs, sums and edited lines must always satisfy.
#include <string>
#include <vector>

#include "core/document/text_store.h"

namespace kestal {

// Returns an empty string when all holds, otherwise the message of a failed check. The runs come
// first, then the tree's sums against SumsOf, the totals, the starts and last the edited lines.
std::string TextStore::CheckInvariants() const {
  std::string wrong;
  // Starts fence the pieces, so 4 starts bound 3 pieces; no starts at all means no pieces.
  const std::uint64_t added = addedStarts_->empty() ? 0 : addedStarts_->size() - 1;
  const Run* previous = nullptr;
  runs_.ForEachFrom({runs_.Begin(), {}}, [&](const Run& run, RunSums) {
    if (run.first & kEdited) {
      if ((run.first & ~kEdited) >= edited_.size() || run.count != 1) wrong = "a bad edited run";
    } else if (run.count == 0) {
      wrong = "an empty run";
    } else if (run.first < loadedPieces_ ? run.first + run.count > loadedPieces_
                                         : run.first - loadedPieces_ + run.count > added) {
      // A run may not straddle the two buffers: with loadedPieces_ 10, first 8 and count 3 would
      // end at 11.
      wrong = "a run past its buffer's pieces";
    } else if (previous && !(previous->first & kEdited) &&
               previous->first + previous->count == run.first && run.first != loadedPieces_) {
      // Runs meeting exactly at loadedPieces_ stay apart, since their pieces lie in different
      // buffers.
      wrong = "two runs that continue each other are not joined";
    }
    previous = &run;
    return wrong.empty();
  });
  if (!wrong.empty()) return wrong;
  wrong = runs_.Check([this](const Run& run) { return SumsOf(run); });
  if (!wrong.empty()) return wrong;
  // The sums count two for a break after each piece, the last included, though none follows it: 3
  // pieces of 4 bytes sum to 18, length 16.
  if (pieces_ != runs_.Total().pieces || length_ != runs_.Total().pos - 2 || pieces_ < 1) {
    return "the piece count or length is not the runs'";
  }
  // Bytes may follow the last start, as those of edited lines are appended without one.
  if (baseStarts_->size() != loadedPieces_ + 1 || baseStarts_->back() > base_->size() ||
      (!addedStarts_->empty() && addedStarts_->back() > added_->size())) {
    return "line starts past their buffer";
  }
  return CheckEdited();
}

// Every edited line is held once, by the text or by the undo history, or is free; none twice.
std::string TextStore::CheckEdited() const {
  std::vector<int> held(edited_.size(), 0);
  const auto hold = [&](const Run& run) {
    // Undo runs come here without the range check above, so the bound keeps the index inside held.
    if (run.first & kEdited && (run.first & ~kEdited) < held.size()) ++held[run.first & ~kEdited];
  };
  runs_.ForEachFrom({runs_.Begin(), {}}, [&](const Run& run, RunSums) {
    hold(run);
    return true;
  });
  for (const UndoGroup& group : undo_) {
    for (const UndoStep& step : group) {
      LineIndex pieces = 0;
      for (const Run& run : step.old) {
        hold(run);
        pieces += static_cast<LineIndex>(run.count);
      }
      // A mapped step keeps no old runs.
      if (step.mapped ? !step.old.empty() : pieces != step.oldCount) {
        return "an undo step whose runs are not the lines it replaced";
      }
    }
  }
  for (const std::uint64_t slot : freeSlots_) {
    if (slot >= held.size()) return "a free slot past the edited lines";
    if (held[slot] != 0) return "a free slot still in use";
    // The mark makes a slot listed twice fail the test above.
    held[slot] = -1;
  }
  for (std::size_t slot = 0; slot < held.size(); ++slot) {
    if (held[slot] == 0) return "an edited line neither held nor free";
    if (held[slot] > 1) return "an edited line held twice";
    if (held[slot] < 0) continue;
    std::uint64_t length = 0;
    for (const Slice& s : edited_[slot].slices) {
      if (s.offset + s.length > (s.added ? *added_ : *base_).size())
        return "a slice past its buffer";
      length += s.length;
    }
    if (length != edited_[slot].length) return "an edited line whose length is not its slices'";
  }
  return {};
}

}  // namespace kestal
