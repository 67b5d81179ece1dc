// Snapshots of a range of the store: its runs of whole pieces and the slices of its edited lines,
// pointing into the buffers they share.
#include <algorithm>

#include "core/document/text_store.h"

namespace kestal {
TextSnapshot TextStore::Snapshot(TextPos pos, TextPos length, std::uint64_t copied) const {
  TextSnapshot snap;
  pos = std::clamp<TextPos>(pos, 0, length_);
  const TextPos end = std::clamp<TextPos>(pos + std::max<TextPos>(length, 0), pos, length_);
  if (static_cast<std::uint64_t>(end - pos) <= copied) {
    SplitText text;
    text.starts.assign(1, 0);
    ForEachInRange(
        pos, end - pos, [&text](std::string_view s) { text.bytes.append(s); },
        [&text] { text.starts.push_back(text.bytes.size()); });
    text.starts.push_back(text.bytes.size());
    return TextSnapshot(std::move(text));
  }
  // Only the buffers it points into: the others stay free to grow and be rewritten in place.
  bool usesBase = false;
  bool usesAdded = false;
  std::vector<TextSnapshot::Part>& parts = snap.parts_;
  std::size_t breaks = 0;
  std::uint64_t bytes = 0;
  const auto brk = [&] {
    parts.push_back({"", nullptr, 0, true});
    ++breaks;
  };
  const LineIndex l0 = LineOfPos(pos);
  const LineIndex l1 = LineOfPos(end);
  const TextPos from = std::min(pos - LineOffset(l0), PieceLength(l0));
  const TextPos to = end - LineOffset(l1);
  // Piece i, entry e, cut to the range, with the break before it.
  const auto edge = [&](LineIndex i, Entry e) {
    const auto pieceLength = static_cast<TextPos>(EntryLength(e));
    if (i > l0) brk();
    const TextPos begin = i == l0 ? from : 0;
    const TextPos stop = i == l1 ? std::min(to, pieceLength) : pieceLength;
    if (stop > begin) {
      ForEachSliceOf(e, static_cast<std::uint64_t>(begin), static_cast<std::uint64_t>(stop - begin),
                     [&](const Slice& s) {
                       parts.push_back({SliceView(s).data(), nullptr, s.length, false});
                       (s.added ? usesAdded : usesBase) = true;
                       bytes += s.length;
                     });
    }
    if (i == l1 && to > pieceLength) brk();
  };
  runs_.ForEachFrom(runs_.OfPiece(l0), [&](const Run& run, RunSums before) {
    if (before.pieces > l1) return false;
    const LineIndex begin = std::max(l0, before.pieces);
    const LineIndex stop = std::min(l1 + 1, before.pieces + static_cast<LineIndex>(run.count));
    if (run.first & kEdited) {
      edge(begin, run.first);
      return true;
    }
    const auto entry = [&](LineIndex i) {
      return run.first + static_cast<Entry>(i - before.pieces);
    };
    LineIndex i = begin;
    if (i == l0) {
      edge(i, entry(i));
      ++i;
    }
    const LineIndex whole = std::min(stop, l1);
    if (i < whole) {
      const Entry e = entry(i);
      const auto count = static_cast<std::uint64_t>(whole - i);
      parts.push_back({WholeBytes(e), Starts(e), count, true});
      (e < loadedPieces_ ? usesBase : usesAdded) = true;
      bytes += Starts(e)[count] - Starts(e)[0];
      breaks += static_cast<std::size_t>(whole - i);
      i = whole;
    }
    if (i < stop) edge(i, entry(i));
    return true;
  });
  // The first part carries no break before it, however the range began.
  if (!parts.empty() && parts.front().breakBefore) {
    parts.insert(parts.begin(), TextSnapshot::Part{"", nullptr, 0, false});
  }
  if (usesBase) snap.keep_.insert(snap.keep_.end(), {base_, baseStarts_});
  if (usesAdded) snap.keep_.insert(snap.keep_.end(), {added_, addedStarts_});
  snap.pieces_ = breaks + 1;
  snap.bytes_ = bytes;
  return snap;
}

}  // namespace kestal
