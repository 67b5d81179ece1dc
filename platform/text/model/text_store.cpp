/*
 * Holds a document as a table of pieces joined by breaks that count as two positions. An entry in
 * lines_ is either a whole piece, an index into baseStarts_, or, with kEdited set, a slot in
 * edited_ whose slices point into base_ (the loaded bytes) or added_ (bytes appended since). Edits
 * through Replace and ReplaceSplit meet in ReplaceWith, which builds new entries, swaps them in
 * through ReplacePieces and hands the old ones to Record for undo. MapBytes may instead rewrite
 * bytes where they lie, so Undo must take steps strictly backwards. Line offsets are a cache,
 * filled on demand and cut back by edits.
 */
#include "platform/text/model/text_store.h"

#include <filesystem>
#include <numeric>
#include <utility>

#include "platform/base/drive_map.h"

namespace kestal {
namespace {

// Past this many slices a line is copied into one, so that edits stay cheap to locate. A long
// line may hold more, one per 8 KiB: copied after every few scattered edits, a 10 MiB line would
// grow the append buffer by its whole length each time.
constexpr std::size_t kMinSlices = 32;
constexpr std::size_t kMaxSlices = 2048;
// A 10 MiB line may hold 10485760 / 8192 = 1280 slices; kMinSlices governs lines under 256 KiB,
// kMaxSlices those over 16 MiB.
constexpr std::uint64_t kBytesPerSlice = 8192;

// Room for need elements, growing geometrically so that many small edits stay linear.
template <typename Buffer>
void Grow(Buffer& buffer, std::size_t need) {
  if (buffer.capacity() < need) buffer.reserve(std::max(need, 2 * buffer.capacity()));
}

}  // namespace

// Even an empty text has one piece, so PieceCount() - 1 in Count and Add names a real entry.
TextStore::TextStore() : lines_{0}, offsets_{0} {}

TextStore::~TextStore() = default;

// An empty last piece only marks that the text ends in a break and is no line: pieces "a" and ""
// count as one line, a lone empty piece as none.
LineIndex TextStore::Count() const {
  const LineIndex pieces = PieceCount();
  return PieceLength(pieces - 1) == 0 ? pieces - 1 : pieces;
}

TextPos TextStore::PieceLength(LineIndex i) const {
  const Entry e = lines_[static_cast<std::size_t>(i)];
  if (e & kEdited) return static_cast<TextPos>(edited_[e & ~kEdited].length);
  return static_cast<TextPos>(baseStarts_[e + 1] - baseStarts_[e]);
}

std::string TextStore::Get(LineIndex i) const {
  std::string line;
  if (i >= 0 && i < Count()) ReadPiece(i, 0, PieceLength(i), line);
  return line;
}

// Copies into scratch only when the line is not one run of bytes. The view must be used before the
// next edit, which may move added_, and before scratch is changed.
std::string_view TextStore::View(LineIndex i, std::string& scratch) const {
  if (i < 0 || i >= Count()) return {};
  const Entry e = lines_[static_cast<std::size_t>(i)];
  if (!(e & kEdited)) {
    return std::string_view(WholeData(e), baseStarts_[e + 1] - baseStarts_[e]);
  }
  const EditedLine& line = edited_[e & ~kEdited];
  if (line.slices.size() == 1) return SliceView(line.slices.front());
  scratch.clear();
  ReadPiece(i, 0, PieceLength(i), scratch);
  return scratch;
}

// Appends to out without clearing it; View and MapBytes clear their buffers first.
void TextStore::ReadPiece(LineIndex i, TextPos from, TextPos count, std::string& out) const {
  ForEachSlice(i, from, count, [&out](std::string_view s) { out.append(s); });
}

// i may equal Count() when the empty last piece is there, so writing to it turns it into a line.
// The bytes are copied into a string first because s may be a view into added_, which the edit can
// move.
void TextStore::Put(LineIndex i, std::string_view s) {
  if (i < 0 || i > Count() || i >= PieceCount()) return;
  Replace(LineOffset(i), PieceLength(i), TextPieces{std::string(s)});
}

// Only the spliced bytes are copied: the rest of the line stays as slices of what it was.
void TextStore::Splice(LineIndex i, std::size_t at, std::size_t count, std::string_view bytes) {
  if (i < 0 || i > Count() || i >= PieceCount()) return;
  const auto length = static_cast<std::size_t>(PieceLength(i));
  // at is clamped before count, so length - at cannot wrap below zero.
  at = std::min(at, length);
  count = std::min(count, length - at);
  Replace(LineOffset(i) + static_cast<TextPos>(at), static_cast<TextPos>(count),
          TextPieces{std::string(bytes)});
}

void TextStore::Add(std::string_view s) {
  // Filling an empty last piece leaves a new empty one after it, so the text still ends in a
  // break; after an unfinished line the break goes in front of s and none follows it.
  if (PieceLength(PieceCount() - 1) == 0) {
    Replace(length_, 0, TextPieces{std::string(s), std::string()});
  } else {
    Replace(length_, 0, TextPieces{std::string(), std::string(s)});
  }
}

void TextStore::LoadFromFile(const std::string& name) {
  const std::string path = ResolveDriveName(name);
  std::error_code unknown;
  const std::uintmax_t size = std::filesystem::file_size(path, unknown);
  SplitText text;
  // The new text is read into a local and Reset runs afterwards, so an exception out of the read
  // leaves the old text and its undo steps as they were. A size that can't be found counts as 0
  // and does not stop the read.
  runFileWork_(unknown ? 0 : size, [&] { text = ReadTextFile(path, name); });
  Reset(std::move(text));
}

void TextStore::SaveToFile(const std::string& name) const {
  const std::string path = ResolveDriveName(name);
  runFileWork_(static_cast<std::uint64_t>(length_), [&] {
    TextFileWriter out(path, name);
    for (LineIndex i = 0; i < PieceCount(); ++i) {
      // Breaks go between pieces, so a final break is written exactly when the last piece is the
      // empty one.
      if (i > 0) out.WriteBreak();
      ForEachSlice(i, 0, PieceLength(i), [&out](std::string_view s) { out.Write(s); });
    }
    out.Commit();
  });
}

void TextStore::Reset(SplitText text) {
  // The observer is told while the old text is still readable, and the old counts are taken before
  // anything is cleared.
  if (observer_) observer_->BeforeChange({0, length_});
  const TextChange change{0, PieceCount(), 0, 0, length_, 0};
  // Must come before edited_ is emptied: freeing the steps' old entries writes to their slots
  // there.
  ClearUndo();
  edited_.clear();
  freeSlots_.clear();
  // Swapping with an empty string gives the buffer's memory back, which clear() need not do.
  std::string().swap(added_);
  base_ = std::move(text.bytes);
  baseStarts_ = std::move(text.starts);
  // Fewer than two starts describe no piece, so one empty piece is made to keep the table from
  // being empty.
  if (baseStarts_.size() < 2) baseStarts_.assign(2, base_.size());
  const std::size_t pieces = baseStarts_.size() - 1;
  // Entries below this index have their bytes in base_; whole pieces that AddWhole makes later
  // have higher indexes and lie in added_.
  loadedPieces_ = pieces;
  lines_.assign(pieces, 0);
  std::iota(lines_.begin(), lines_.end(), Entry{0});
  // Three pieces of 10 bytes in all make a length of 10 + 2 * 2 = 14.
  length_ = static_cast<TextPos>(baseStarts_.back() - baseStarts_.front()) +
            2 * static_cast<TextPos>(pieces - 1);
  offsets_.assign(1, 0);
  validOffsets_ = 0;
  groupOpen_ = false;
  modified_ = true;
  TextChange done = change;
  done.inserted = PieceCount();
  done.insertedLength = length_;
  Notify(done);
}

// offsets_[0] to offsets_[validOffsets_] are right and later ones stale, so filling goes on from
// there. Though const, this writes the cache.
void TextStore::EnsureOffsets(LineIndex upTo) const {
  if (upTo <= validOffsets_) return;
  const auto need = static_cast<std::size_t>(upTo) + 1;
  if (offsets_.size() < need) {
    offsets_.resize(std::min(std::max(need, offsets_.size() * 2), lines_.size() + 1));
  }
  for (LineIndex k = validOffsets_; k < upTo; ++k) {
    offsets_[static_cast<std::size_t>(k) + 1] =
        offsets_[static_cast<std::size_t>(k)] + PieceLength(k) + 2;
  }
  validOffsets_ = upTo;
}

// The offset of line from itself stays valid, as it depends only on the lines before it.
void TextStore::Invalidate(LineIndex from) {
  validOffsets_ = std::min(validOffsets_, from);
}

TextPos TextStore::LineOffset(LineIndex i) const {
  i = std::clamp<LineIndex>(i, 0, Count());
  EnsureOffsets(i);
  return offsets_[static_cast<std::size_t>(i)];
}

LineIndex TextStore::LineOfPos(TextPos pos) const {
  const LineIndex last = PieceCount() - 1;
  pos = std::clamp<TextPos>(pos, 0, length_);
  while (validOffsets_ < last && offsets_[static_cast<std::size_t>(validOffsets_)] <= pos) {
    EnsureOffsets(validOffsets_ + 1);
  }
  const auto begin = offsets_.begin();
  const auto it = std::upper_bound(begin, begin + validOffsets_ + 1, pos);
  return static_cast<LineIndex>(it - begin) - 1;
}

char* TextStore::SliceData(const Slice& s) {
  return (s.added ? added_ : base_).data() + s.offset;
}

void TextStore::AppendSlices(Entry e, std::uint64_t from, std::uint64_t count,
                             std::vector<Slice>& out) const {
  ForEachSliceOf(e, from, count, [&out](const Slice& s) { out.push_back(s); });
}

// Takes a free slot or a new one for the line. When there are too many slices, their bytes are
// joined at the end of added_; the old bytes stay, since undo steps may still refer to them.
TextStore::Entry TextStore::NewEdited(std::vector<Slice> slices) {
  EditedLine line;
  for (const Slice& s : slices) line.length += s.length;
  const std::size_t most =
      std::clamp<std::size_t>(line.length / kBytesPerSlice, kMinSlices, kMaxSlices);
  if (slices.size() > most) {
    const std::uint64_t offset = added_.size();
    for (const Slice& s : slices) {
      // Taken anew for each slice, because the append below may move added_ and leave earlier
      // views dangling.
      const std::string_view bytes = SliceView(s);
      added_.append(bytes.data(), bytes.size());
    }
    slices.assign(1, Slice{offset, line.length, true});
  }
  line.slices = std::move(slices);
  std::uint64_t slot;
  if (freeSlots_.empty()) {
    slot = edited_.size();
    edited_.push_back(std::move(line));
  } else {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
    edited_[slot] = std::move(line);
  }
  return kEdited | slot;
}

// The slot is reused by a later NewEdited, so nothing in lines_ or undo_ may still hold the entry.
// Whole pieces have no slot, and their bytes stay where they are.
void TextStore::Free(Entry e) {
  if (!(e & kEdited)) return;
  const std::uint64_t slot = e & ~kEdited;
  edited_[slot] = EditedLine{};
  freeSlots_.push_back(slot);
}

void TextStore::FreeAll(const std::vector<Entry>& entries) {
  for (const Entry e : entries) Free(e);
}

void TextStore::ClearUndo() {
  for (const UndoGroup& group : undo_) {
    for (const UndoStep& step : group) FreeAll(step.old);
  }
  undo_.clear();
  groupOpen_ = false;
}

void TextStore::Notify(const TextChange& change) {
  if (observer_) observer_->AfterChange(change);
}

TextPieces TextStore::Extract(TextPos pos, TextPos length) const {
  TextPieces text(1);
  ForEachInRange(
      pos, length, [&text](std::string_view s) { text.back().append(s); },
      [&text] { text.emplace_back(); });
  return text;
}

void TextStore::Replace(TextPos pos, TextPos length, const TextPieces& text) {
  // ReplaceWith reads piece(0), so an empty list becomes one empty piece, a plain deletion.
  if (text.empty()) return Replace(pos, length, TextPieces(1));
  ReplaceWith(pos, length, text.size(),
              [&text](std::size_t k) { return std::string_view(text[k]); });
}

// text.starts needs at least two elements, as its size less one is the piece count.
void TextStore::ReplaceSplit(TextPos pos, TextPos length, const SplitText& text) {
  const std::string_view bytes = text.bytes;
  ReplaceWith(pos, length, text.starts.size() - 1, [&text, bytes](std::size_t k) {
    return bytes.substr(text.starts[k], text.starts[k + 1] - text.starts[k]);
  });
}

// A line that a multi-line edit brings whole: its bytes go to added_ as a whole piece of their own,
// which costs no edited line.
TextStore::Entry TextStore::AddWhole(std::string_view bytes) {
  // The new piece starts at the last value in baseStarts_, which must equal added_.size() here;
  // ReplaceWith sees to that before the first whole piece. From 40, six bytes push 46 and the
  // entry spans 40 to 46.
  const auto whole = static_cast<Entry>(baseStarts_.size() - 1);
  added_.append(bytes);
  baseStarts_.push_back(added_.size());
  return whole;
}

// piece(k) gives the bytes of piece k of the new text, for k < pieces (at least one).
template <typename Piece>
void TextStore::ReplaceWith(TextPos pos, TextPos length, std::size_t pieces, Piece&& piece) {
  pos = std::clamp<TextPos>(pos, 0, length_);
  TextPos end = std::clamp<TextPos>(pos + std::max<TextPos>(length, 0), pos, length_);
  const LineIndex l0 = LineOfPos(pos);
  // A range may not cut a break in half: a start inside one moves back to the line's end, and an
  // end inside one moves on to the next line. With "abc" and "de", the range 2 to 4 becomes 2 to 5
  // and joins the lines.
  const TextPos c0 = std::min(pos - LineOffset(l0), PieceLength(l0));
  LineIndex l1 = LineOfPos(end);
  TextPos c1 = end - LineOffset(l1);
  if (c1 > PieceLength(l1)) {
    ++l1;
    c1 = 0;
  }
  pos = LineOffset(l0) + c0;
  end = LineOffset(l1) + c1;
  const bool inserts = pieces > 1 || !piece(0).empty();
  // An edit that changes nothing leaves no undo step and tells the observer nothing.
  if (pos == end && !inserts) return;
  if (observer_) observer_->BeforeChange({pos, end - pos});

  std::vector<Entry> entries;
  entries.reserve(pieces);
  // A large paste grows the buffers once instead of doubling them over and over.
  std::size_t insertedBytes = 0;
  for (std::size_t k = 0; k < pieces; ++k) insertedBytes += piece(k).size();
  Grow(added_, added_.size() + insertedBytes);
  // One start for the unused gap and one for each of the pieces - 2 whole pieces.
  if (pieces > 2) Grow(baseStarts_, baseStarts_.size() + pieces - 1);

  std::vector<Slice> slices;
  // The first new piece begins with what l0 keeps before c0, and the last ends with what l1 keeps
  // from c1. With a single piece both land in one line: replacing "bc" in "abcd" by "X" gives the
  // slices "a", "X", "d".
  AppendSlices(lines_[static_cast<std::size_t>(l0)], 0, static_cast<std::uint64_t>(c0), slices);
  TextPos insertedLength = 0;
  for (std::size_t k = 0; k < pieces; ++k) {
    const std::string_view bytes = piece(k);
    insertedLength += static_cast<TextPos>(bytes.size()) + (k > 0 ? 2 : 0);
    if (k > 0 && k + 1 < pieces) {
      // The piece before the first whole one, from the end of the last to here, is never used.
      if (k == 1) baseStarts_.push_back(added_.size());
      entries.push_back(AddWhole(bytes));
      continue;
    }
    if (!bytes.empty()) {
      // Bytes that would directly follow the line's last slice in added_ lengthen it, so typing on
      // at one place does not add a slice per key. The old entry has its own slice list and keeps
      // its length for undo.
      if (!slices.empty() && slices.back().added &&
          slices.back().offset + slices.back().length == added_.size()) {
        slices.back().length += bytes.size();
      } else {
        slices.push_back({added_.size(), bytes.size(), true});
      }
      added_.append(bytes);
    }
    if (k + 1 == pieces) {
      AppendSlices(lines_[static_cast<std::size_t>(l1)], static_cast<std::uint64_t>(c1),
                   static_cast<std::uint64_t>(PieceLength(l1) - c1), slices);
    }
    entries.push_back(NewEdited(std::move(slices)));
    slices.clear();
  }

  const TextChange change{l0,  l1 - l0 + 1, static_cast<LineIndex>(entries.size()),
                          pos, end - pos,   insertedLength};
  UndoStep step;
  step.first = l0;
  step.newCount = change.inserted;
  step.oldRange = {pos, end - pos};
  step.newLength = change.insertedLength;
  ReplacePieces(l0, change.removed, std::move(entries), change, &step);
  Record(std::move(step));
}

// Swaps count entries from first for the new ones and notifies. With a step, the old entries pass
// to it; without one, as in Undo, they are freed, since nothing can bring them back.
void TextStore::ReplacePieces(LineIndex first, LineIndex count, std::vector<Entry> entries,
                              const TextChange& change, UndoStep* step) {
  const auto begin = lines_.begin() + first;
  std::vector<Entry> old(begin, begin + count);
  const auto fresh = static_cast<LineIndex>(entries.size());
  if (fresh == count) {
    std::copy(entries.begin(), entries.end(), begin);
  } else {
    lines_.erase(begin, begin + count);
    // lines_.begin() is asked for again because the erase invalidated begin.
    lines_.insert(lines_.begin() + first, entries.begin(), entries.end());
  }
  length_ += change.insertedLength - change.removedLength;
  modified_ = true;
  Invalidate(first);
  if (step) {
    step->old = std::move(old);
  } else {
    FreeAll(old);
  }
  Notify(change);
}

// Steps of an open group that touch are merged, so a run of typing on one line keeps one old entry
// rather than one per key. Mapped steps are never merged: they changed bytes in place and must be
// undone at their own point in the order.
void TextStore::Record(UndoStep step) {
  if (!groupOpen_ || undo_.empty()) {
    undo_.emplace_back();
    groupOpen_ = true;
  }
  UndoGroup& group = undo_.back();
  if (!group.empty() && !step.mapped && !group.back().mapped) {
    UndoStep& prev = group.back();
    const LineIndex sf = step.first;
    const LineIndex se = sf + static_cast<LineIndex>(step.old.size());
    const LineIndex pf = prev.first;
    const LineIndex pe = pf + prev.newCount;
    if (sf <= pe && se >= pf) {
      // The two steps touch: the lines this one replaced inside the previous one's new lines are
      // gone for good, those outside it join the previous one's old lines.
      std::vector<Entry> old(step.old.begin(), step.old.begin() + std::max<LineIndex>(pf - sf, 0));
      old.insert(old.end(), prev.old.begin(), prev.old.end());
      for (LineIndex k = sf; k < se; ++k) {
        const Entry e = step.old[static_cast<std::size_t>(k - sf)];
        if (k >= pe) {
          old.push_back(e);
        } else if (k >= pf) {
          Free(e);
        }
      }
      const LineIndex overlap = std::min(se, pe) - std::max(sf, pf);
      prev.first = std::min(sf, pf);
      prev.newCount = step.newCount + prev.newCount - overlap;
      prev.old = std::move(old);
      // Both ranges are compared in the text between the two steps, then carried back to before
      // the first and on to after the second. If 3 were inserted at 10 and then 2 removed from 9,
      // a is 9 and b is 13: the old range is 9 with length 13 - 3 + 0 - 9 = 1, the new length 13 -
      // 2 + 0 - 9 = 2.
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

// Overwrites bytes that entries held by undo steps may share, so the map must be reversible and
// its inverse run before those entries come back.
void TextStore::MapInPlace(LineIndex first, LineIndex last, const ByteMap& map) {
  // A map that adds one constant (the encoder's) runs as a plain addition the compiler vectorises.
  bool isShift = true;
  for (int b = 0; b < 256; ++b) isShift = isShift && map[b] == ((b + map[0]) & 0xFF);
  const auto apply = [&map, isShift](char* data, std::uint64_t n) {
    auto* const p = reinterpret_cast<unsigned char*>(data);
    if (isShift) {
      const unsigned char delta = map[0];
      for (std::uint64_t k = 0; k < n; ++k) p[k] = static_cast<unsigned char>(p[k] + delta);
    } else {
      for (std::uint64_t k = 0; k < n; ++k) p[k] = map[p[k]];
    }
  };
  for (LineIndex i = first; i < last; ++i) {
    const Entry e = lines_[static_cast<std::size_t>(i)];
    if (e & kEdited) {
      for (const Slice& s : edited_[e & ~kEdited].slices) apply(SliceData(s), s.length);
      continue;
    }
    // Loaded pieces that still follow each other are one range of base_: mapped in one go.
    Entry end = e + 1;
    // Entries 5, 6, 7 become one pass from baseStarts_[5] to baseStarts_[8]. A run can't cross
    // from base_ into added_, as the gap entry between them is never in lines_.
    while (i + 1 < last && lines_[static_cast<std::size_t>(i) + 1] == end) {
      ++end;
      ++i;
    }
    apply((e < loadedPieces_ ? base_ : added_).data() + baseStarts_[e],
          baseStarts_[end] - baseStarts_[e]);
  }
}

void TextStore::MapBytes(LineIndex first, LineIndex last, const ByteMap& map) {
  first = std::max<LineIndex>(first, 0);
  last = std::min(last, Count());
  if (first >= last) return;
  ByteMap unmap{};
  std::array<bool, 256> hit{};
  bool reversible = true;
  for (std::size_t b = 0; b < 256; ++b) {
    // Two bytes mapped to the same one can't be told apart again: a map taking both "a" and "A" to
    // "A" needs copies. If no value is hit twice, all 256 are hit and unmap is complete.
    reversible = reversible && !hit[map[b]];
    hit[map[b]] = true;
    unmap[map[b]] = static_cast<unsigned char>(b);
  }
  const TextPos pos = LineOffset(first);
  // Takes in the breaks between the lines, which are not mapped, but not the one after the last.
  const TextPos length = LineOffset(last - 1) + PieceLength(last - 1) - pos;
  const TextChange change{first, last - first, last - first, pos, length, length};
  if (!reversible) {
    // Every line gets mapped copies of its bytes; the old lines stay with the undo step.
    if (observer_) observer_->BeforeChange({pos, length});
    std::vector<Entry> entries;
    std::string mapped;
    for (LineIndex i = first; i < last; ++i) {
      mapped.clear();
      ReadPiece(i, 0, PieceLength(i), mapped);
      for (char& c : mapped) c = static_cast<char>(map[static_cast<unsigned char>(c)]);
      std::vector<Slice> slices;
      if (!mapped.empty()) slices.push_back({added_.size(), mapped.size(), true});
      added_.append(mapped);
      entries.push_back(NewEdited(std::move(slices)));
    }
    UndoStep step;
    step.first = first;
    step.newCount = last - first;
    step.oldRange = {pos, length};
    step.newLength = length;
    ReplacePieces(first, last - first, std::move(entries), change, &step);
    Record(std::move(step));
    return;
  }
  if (observer_) observer_->BeforeChange({pos, length});
  // Entries and lengths stay the same, so the cached offsets remain valid and the step needs only
  // the inverse map.
  MapInPlace(first, last, map);
  modified_ = true;
  UndoStep step;
  step.first = first;
  step.newCount = last - first;
  step.oldRange = {pos, length};
  step.newLength = length;
  step.mapped = true;
  step.unmap = unmap;
  Record(std::move(step));
  Notify(change);
}

// For a range 10 to 13 restored so far and a step putting back 2 at 4 in place of 5, the ends
// carry to 7 and 10, and the union is 4 to 10.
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

// Puts back the last group and returns the range it covers in the restored text, or an empty range
// when there is nothing to undo. The next edit starts a new group.
TextRange TextStore::Undo() {
  if (undo_.empty()) return {};
  UndoGroup group = std::move(undo_.back());
  undo_.pop_back();
  groupOpen_ = false;
  TextRange restored;
  // Backwards, because a step's line numbers and positions hold only in the text as that step left
  // it, and bytes mapped in place must be unmapped before older entries sharing them return.
  for (auto it = group.rbegin(); it != group.rend(); ++it) {
    UndoStep& step = *it;
    if (observer_) observer_->BeforeChange({step.oldRange.pos, step.newLength});
    const TextChange change{
        step.first,        step.newCount,  static_cast<LineIndex>(step.old.size()),
        step.oldRange.pos, step.newLength, step.oldRange.length};
    if (step.mapped) {
      MapInPlace(step.first, step.first + step.newCount, step.unmap);
      modified_ = true;
      Notify(TextChange{step.first, step.newCount, step.newCount, step.oldRange.pos, step.newLength,
                        step.oldRange.length});
    } else {
      ReplacePieces(step.first, step.newCount, std::move(step.old), change, nullptr);
    }
    restored = Union(restored, it == group.rbegin(), step);
  }
  return restored;
}

}  // namespace kestal
