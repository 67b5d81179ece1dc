// Replacing a range of the store: what stays of the pieces at its ends, joined to what comes in,
// as one undo step. What comes in is copied into the buffer of entered bytes, unless it is a
// snapshot of this store's own text, which is referred to where it lies.
#include <algorithm>
#include <cstdint>

#include "core/document/text_store.h"
#include "core/document/text_store_buffers.h"

namespace kestal {

using store_buffers::Room;

void TextStore::Replace(TextPos pos, TextPos length, const TextPieces& text) {
  if (RefusesChange()) return;
  if (text.empty()) return Replace(pos, length, TextPieces(1));
  std::uint64_t bytes = 0;
  for (const std::string& piece : text) bytes += piece.size();
  ReplaceWith(pos, length, text.size(), bytes,
              [&text](std::size_t k) { return std::string_view(text[k]); });
}

void TextStore::ReplaceSplit(TextPos pos, TextPos length, const SplitText& text) {
  if (RefusesChange()) return;
  const std::string_view bytes = text.bytes;
  ReplaceWith(pos, length, text.starts.size() - 1, text.starts.back() - text.starts.front(),
              [&text, bytes](std::size_t k) {
                return bytes.substr(text.starts[k], text.starts[k + 1] - text.starts[k]);
              });
}

TextStore::Cut TextStore::CutOf(TextPos pos, TextPos length) const {
  pos = std::clamp<TextPos>(pos, 0, length_);
  TextPos end = std::clamp<TextPos>(pos + std::max<TextPos>(length, 0), pos, length_);
  Cut cut{PlaceOfPos(pos), 0, {}, 0, {}};
  cut.c0 = std::min<TextPos>(pos - cut.p0.offset, static_cast<TextPos>(EntryLength(cut.p0.entry)));
  cut.p1 = end == pos ? cut.p0 : PlaceOfPos(end);
  cut.c1 = end - cut.p1.offset;
  if (cut.c1 > static_cast<TextPos>(EntryLength(cut.p1.entry))) {
    cut.p1 = PlaceOfLine(cut.p1.line + 1);
    cut.c1 = 0;
  }
  pos = cut.p0.offset + cut.c0;
  end = cut.p1.offset + cut.c1;
  cut.range = {pos, end - pos};
  return cut;
}

void TextStore::Complete(const Cut& cut, std::size_t pieces, TextPos insertedLength,
                         const std::vector<Run>& fresh) {
  const LineIndex l0 = cut.p0.line;
  const TextChange change{l0,
                          cut.p1.line - l0 + 1,
                          static_cast<LineIndex>(pieces),
                          cut.range.pos,
                          cut.range.length,
                          insertedLength};
  UndoStep step;
  step.first = l0;
  step.oldCount = change.removed;
  step.newCount = change.inserted;
  step.oldRange = cut.range;
  step.newLength = change.insertedLength;
  ReplacePieces(l0, change.removed, fresh, change, &step, &cut.p0.run);
  Record(std::move(step));
}

// piece(k) gives the bytes of piece k of the new text, for k < pieces (at least one).
template <typename Piece>
void TextStore::ReplaceWith(TextPos pos, TextPos length, std::size_t pieces,
                            std::uint64_t insertedBytes, Piece&& piece) {
  const Cut cut = CutOf(pos, length);
  if (cut.range.length == 0 && pieces <= 1 && insertedBytes == 0) return;
  if (observer_) observer_->BeforeChange(cut.range);

  std::vector<Run> fresh;
  // Each piece but the first and the last is a whole one and costs its start beside its bytes: a
  // paste of many empty lines is long work too.
  runWork_(RoomBytes(insertedBytes, pieces > 2 ? pieces - 2 : 0), [&] {
    // A large paste grows the buffer once instead of doubling it over and over.
    Room(added_, added_->size() + insertedBytes);
    std::vector<Slice> slices;
    const auto addBytes = [&](std::string_view bytes) {
      if (bytes.empty()) return;
      if (!slices.empty() && slices.back().added &&
          slices.back().offset + slices.back().length == added_->size()) {
        slices.back().length += bytes.size();
      } else {
        slices.push_back({added_->size(), bytes.size(), true});
      }
      added_->append(bytes);
    };
    AppendSlices(cut.p0.entry, 0, static_cast<std::uint64_t>(cut.c0), slices);
    addBytes(piece(0));
    if (pieces > 1) {
      fresh.push_back({NewEdited(std::move(slices)), 1});
      slices.clear();
      if (pieces > 2) {
        fresh.push_back(AddWhole(pieces - 2, [&](std::size_t k) { added_->append(piece(k + 1)); }));
      }
      addBytes(piece(pieces - 1));
    }
    const Entry e1 = cut.p1.entry;
    AppendSlices(e1, static_cast<std::uint64_t>(cut.c1),
                 EntryLength(e1) - static_cast<std::uint64_t>(cut.c1), slices);
    fresh.push_back({NewEdited(std::move(slices)), 1});
  });
  Complete(cut, pieces, static_cast<TextPos>(insertedBytes) + 2 * static_cast<TextPos>(pieces - 1),
           fresh);
}

namespace {

// Whether [p, p + n) lies inside [begin, begin + size). Snapshots keep alive what their parts point
// into, so a part whose bytes lie inside one of the store's live buffers lies in that very buffer.
bool Inside(const void* p, std::uint64_t n, const void* begin, std::uint64_t size) {
  const auto at = reinterpret_cast<std::uintptr_t>(p);
  const auto from = reinterpret_cast<std::uintptr_t>(begin);
  return at >= from && at - from <= size && n <= size - (at - from);
}

}  // namespace

void TextStore::ReplaceSnapshot(TextPos pos, TextPos length, const TextSnapshot& text) {
  if (RefusesChange()) return;
  const Cut cut = CutOf(pos, length);
  if (cut.range.length == 0 && text.PieceCount() <= 1 && text.ByteCount() == 0) return;
  if (observer_) observer_->BeforeChange(cut.range);
  // Where each part lies in this store is found before anything here grows or moves. What is
  // copied (bytes from elsewhere, and the start of each whole piece) is the long part; walking the
  // parts costs a little each.
  std::vector<SnapshotPart> found(text.parts_.size());
  std::uint64_t bytes = 0;
  std::uint64_t pieces = 0;
  for (std::size_t k = 0; k < found.size(); ++k) {
    found[k] = PlaceOfPart(text.parts_[k]);
    if (!found[k].own) {
      const TextSnapshot::Part& part = text.parts_[k];
      const bool whole = part.starts != nullptr;
      bytes += whole ? part.starts[part.count] - part.starts[0] : part.count;
      pieces += whole ? part.count : 0;
    }
  }
  std::vector<Run> fresh;
  runWork_(64 * found.size() + RoomBytes(bytes, pieces), [&] {
    Room(added_, added_->size() + bytes);
    fresh = LayDown(cut, text, found);
  });
  Complete(cut, text.PieceCount(),
           static_cast<TextPos>(text.ByteCount()) + 2 * static_cast<TextPos>(text.PieceCount() - 1),
           fresh);
}

TextStore::SnapshotPart TextStore::PlaceOfPart(const TextSnapshot::Part& part) const {
  if (part.starts == nullptr) {
    for (const bool added : {false, true}) {
      const std::string& buffer = added ? *added_ : *base_;
      if (Inside(part.bytes, part.count, buffer.data(), buffer.size())) {
        return {
            true, {static_cast<std::uint64_t>(part.bytes - buffer.data()), part.count, added}, 0};
      }
    }
    return {};
  }
  const std::vector<std::uint64_t>& baseStarts = *baseStarts_;
  const std::vector<std::uint64_t>& addedStarts = *addedStarts_;
  const std::uint64_t n = (part.count + 1) * sizeof(std::uint64_t);
  if (part.bytes == base_->data() &&
      Inside(part.starts, n, baseStarts.data(), baseStarts.size() * sizeof(std::uint64_t))) {
    return {true, {}, static_cast<Entry>(part.starts - baseStarts.data())};
  }
  if (part.bytes == added_->data() &&
      Inside(part.starts, n, addedStarts.data(), addedStarts.size() * sizeof(std::uint64_t))) {
    return {true, {}, loadedPieces_ + static_cast<Entry>(part.starts - addedStarts.data())};
  }
  return {};
}

std::vector<TextStore::Run> TextStore::LayDown(const Cut& cut, const TextSnapshot& text,
                                               const std::vector<SnapshotPart>& found) {
  using Part = TextSnapshot::Part;
  const std::vector<Part>& parts = text.parts_;
  for (const SnapshotPart& f : found) sharesBytes_ = sharesBytes_ || f.own;

  std::vector<Run> fresh;
  // The line being laid down, and whether one is: after whole pieces, the next comes with a break.
  std::vector<Slice> slices;
  bool open = true;
  const auto add = [&](Slice s) {
    if (s.length == 0) return;
    Slice* last = slices.empty() ? nullptr : &slices.back();
    if (last && last->added == s.added && last->offset + last->length == s.offset) {
      last->length += s.length;
    } else {
      slices.push_back(s);
    }
    open = true;
  };
  const auto copy = [&](std::string_view bytes) {
    const Slice s{added_->size(), bytes.size(), true};
    added_->append(bytes);
    add(s);
  };
  const auto endLine = [&] {
    if (open) fresh.push_back({NewEdited(std::move(slices)), 1});
    slices.clear();
    open = true;
  };
  AppendSlices(cut.p0.entry, 0, static_cast<std::uint64_t>(cut.c0), slices);
  for (std::size_t k = 0; k < parts.size(); ++k) {
    const Part& part = parts[k];
    const SnapshotPart& f = found[k];
    if (part.breakBefore) endLine();
    if (part.starts == nullptr) {
      if (f.own) {
        add(f.slice);
      } else {
        copy(std::string_view(part.bytes, part.count));
      }
      continue;
    }
    if (part.count == 0) continue;
    const auto piece = [&](std::uint64_t i) {
      return std::string_view(part.bytes + part.starts[i], part.starts[i + 1] - part.starts[i]);
    };
    std::uint64_t from = 0;
    if (!part.breakBefore) {
      // The first piece goes on with the line before it.
      if (f.own) {
        ForEachSliceOf(f.entry, 0, ~std::uint64_t{0}, add);
      } else {
        copy(piece(0));
      }
      if (++from == part.count) continue;
      endLine();
    }
    // Pieces [from, count) each begin a line; each ends it but the last, unless a break follows.
    const bool broken = k + 1 < parts.size() && parts[k + 1].breakBefore;
    const std::uint64_t whole = broken ? part.count : part.count - 1;
    if (from < whole) {
      if (f.own) {
        fresh.push_back({f.entry + from, whole - from});
      } else {
        fresh.push_back(AddWhole(static_cast<std::size_t>(whole - from),
                                 [&](std::size_t i) { added_->append(piece(from + i)); }));
      }
      open = false;
    }
    if (whole < part.count) {
      if (f.own) {
        ForEachSliceOf(f.entry + whole, 0, ~std::uint64_t{0}, add);
      } else {
        copy(piece(whole));
      }
      open = true;
    }
  }
  const Entry e1 = cut.p1.entry;
  AppendSlices(e1, static_cast<std::uint64_t>(cut.c1),
               EntryLength(e1) - static_cast<std::uint64_t>(cut.c1), slices);
  fresh.push_back({NewEdited(std::move(slices)), 1});
  return fresh;
}

}  // namespace kestal
