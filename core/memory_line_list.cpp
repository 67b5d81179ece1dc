// MemoryLineList: a gap buffer over the text's bytes with line marks that stay put around the gap.
#include "core/memory_line_list.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>

namespace kestal {

void MemoryLineList::Assign(SplitText text) {
  buf_ = std::move(text.bytes);
  total_ = buf_.size();
  buf_.resize(buf_.capacity());
  gapStart_ = total_;
  gapEnd_ = buf_.size();
  marks_ = std::move(text.starts);
  gapPiece_ = PieceCount();
}

std::uint64_t MemoryLineList::Start(std::uint64_t piece) const {
  return piece <= gapPiece_ ? marks_[piece] : total_ - marks_[piece];
}

std::string_view MemoryLineList::Piece(std::uint64_t piece) const {
  const std::uint64_t start = Start(piece);
  const std::uint64_t length = Start(piece + 1) - start;
  const std::uint64_t physical = piece < gapPiece_ ? start : start + (gapEnd_ - gapStart_);
  return {buf_.data() + physical, length};
}

LineIndex MemoryLineList::Count() const {
  const std::uint64_t pieces = PieceCount();
  const bool lastEmpty = Start(pieces - 1) == total_;
  return static_cast<LineIndex>(lastEmpty ? pieces - 1 : pieces);
}

std::string_view MemoryLineList::View(LineIndex i, std::string&) const {
  if (i < 0 || i >= Count()) return {};
  return Piece(static_cast<std::uint64_t>(i));
}

std::string MemoryLineList::Get(LineIndex i) const {
  std::string unused;
  return std::string(View(i, unused));
}

TextPos MemoryLineList::LineOffset(LineIndex i) const {
  const LineIndex line = std::clamp<LineIndex>(i, 0, Count());
  return static_cast<TextPos>(Start(static_cast<std::uint64_t>(line))) + 2 * line;
}

void MemoryLineList::Put(LineIndex i, std::string_view s) {
  Splice(i, 0, std::numeric_limits<std::size_t>::max(), s);
}

void MemoryLineList::Splice(LineIndex i, std::size_t at, std::size_t count,
                            std::string_view bytes) {
  // When the text ends with a break, its uncounted empty last piece is piece Count().
  if (i < 0 || static_cast<std::uint64_t>(i) >= PieceCount()) return;
  SplicePiece(static_cast<std::uint64_t>(i), at, count, bytes);
}

void MemoryLineList::Add(std::string_view s) {
  const std::uint64_t last = PieceCount() - 1;
  if (Start(last) == total_) {
    SplicePiece(last, 0, 0, s);
    AppendPiece({});
  } else {
    AppendPiece(s);
  }
}

void MemoryLineList::LoadFromFile(const std::string& path, const std::string& shownName) {
  Assign(ReadTextFile(path, shownName));
}

void MemoryLineList::WriteTo(TextFileWriter& writer) const {
  const std::uint64_t pieces = PieceCount();
  for (std::uint64_t k = 0; k < pieces; ++k) {
    if (k > 0) writer.WriteBreak();
    writer.Write(Piece(k));
  }
}

void MemoryLineList::SaveToFile(const std::string& path, const std::string& shownName) const {
  TextFileWriter writer(path, shownName);
  WriteTo(writer);
  writer.Commit();
}

void MemoryLineList::MapBytes(LineIndex first, LineIndex last, const ByteMap& map) {
  const LineIndex from = std::max<LineIndex>(first, 0);
  const LineIndex to = std::min(last, Count());
  if (from >= to) return;
  const std::uint64_t begin = Start(static_cast<std::uint64_t>(from));
  const std::uint64_t end = Start(static_cast<std::uint64_t>(to));
  const std::uint64_t gap = gapEnd_ - gapStart_;
  // A map that adds one constant (the encoder's) runs as a plain addition the compiler vectorises.
  bool isShift = true;
  for (int b = 0; b < 256; ++b) isShift = isShift && map[b] == ((b + map[0]) & 0xFF);
  auto mapRange = [&](std::uint64_t b, std::uint64_t e) {
    unsigned char* const first = reinterpret_cast<unsigned char*>(buf_.data()) + b;
    unsigned char* const last = reinterpret_cast<unsigned char*>(buf_.data()) + e;
    if (isShift) {
      const unsigned char delta = map[0];
      for (unsigned char* p = first; p != last; ++p) *p = static_cast<unsigned char>(*p + delta);
    } else {
      for (unsigned char* p = first; p != last; ++p) *p = map[*p];
    }
  };
  if (begin < gapStart_) mapRange(begin, std::min(end, gapStart_));
  if (end > gapStart_) mapRange(std::max(begin, gapStart_) + gap, end + gap);
}

bool MemoryLineList::Aliases(std::string_view s) const {
  const std::less<const char*> before;
  return !s.empty() && !before(s.data(), buf_.data()) &&
         before(s.data(), buf_.data() + buf_.size());
}

// Marks (from, to] turn from starts into distances from the end of the text, or back.
void MemoryLineList::FlipMarks(std::uint64_t from, std::uint64_t to) {
  for (std::uint64_t k = from + 1; k <= to; ++k) marks_[k] = total_ - marks_[k];
}

void MemoryLineList::MoveGap(std::uint64_t piece) {
  if (piece > gapPiece_) {
    const std::uint64_t bytes = (total_ - marks_[piece]) - gapStart_;
    std::memmove(buf_.data() + gapStart_, buf_.data() + gapEnd_, bytes);
    gapStart_ += bytes;
    gapEnd_ += bytes;
  } else if (piece < gapPiece_) {
    const std::uint64_t bytes = gapStart_ - marks_[piece];
    std::memmove(buf_.data() + gapEnd_ - bytes, buf_.data() + marks_[piece], bytes);
    gapStart_ -= bytes;
    gapEnd_ -= bytes;
  }
  FlipMarks(std::min(piece, gapPiece_), std::max(piece, gapPiece_));
  gapPiece_ = piece;
}

// Brings the gap to the start of piece with room for extra bytes. A buffer without that room is
// copied once into a larger one with the gap already in its new place.
void MemoryLineList::OpenGap(std::uint64_t piece, std::uint64_t extra) {
  if (gapEnd_ - gapStart_ >= extra) {
    MoveGap(piece);
    return;
  }
  // Growing by an eighth keeps the spare room small for large texts and the growth geometric.
  const std::uint64_t gap = extra + std::max<std::uint64_t>(total_ / 8, 4096);
  const std::uint64_t split = Start(piece);
  const std::uint64_t oldGap = gapEnd_ - gapStart_;
  std::string grown;
  grown.reserve(total_ + gap);
  const auto append = [&](std::uint64_t from, std::uint64_t to) {
    if (from < gapStart_) grown.append(buf_, from, std::min(to, gapStart_) - from);
    if (to > gapStart_) {
      const std::uint64_t after = std::max(from, gapStart_);
      grown.append(buf_, after + oldGap, to - after);
    }
  };
  append(0, split);
  grown.append(gap, '\0');
  append(split, total_);
  buf_ = std::move(grown);
  gapStart_ = split;
  gapEnd_ = split + gap;
  FlipMarks(std::min(piece, gapPiece_), std::max(piece, gapPiece_));
  gapPiece_ = piece;
}

// Room is made before anything changes, so a failed allocation leaves the text as it was.
void MemoryLineList::SplicePiece(std::uint64_t piece, std::uint64_t at, std::uint64_t count,
                                 std::string_view s) {
  const std::uint64_t start = Start(piece);
  const std::uint64_t length = Start(piece + 1) - start;
  at = std::min(at, length);
  count = std::min(count, length - at);
  if (count == 0 && s.empty()) return;
  std::string copy;
  if (Aliases(s)) s = copy.assign(s);
  const std::uint64_t extra = s.size() > count ? s.size() - count : 0;
  const std::uint64_t tail = length - at - count;
  // The gap goes to the line's end or its start, whichever moves fewer bytes: those between it and
  // the gap (the whole line when the gap lies past it), then the line's own bytes behind or ahead
  // of the range. A buffer that must grow is copied with the gap anywhere for nothing.
  const bool grows = gapEnd_ - gapStart_ < extra;
  const bool atEnd = grows ? tail < at : piece < gapPiece_ && tail < length + at;
  OpenGap(atEnd ? piece + 1 : piece, extra);
  total_ = total_ - count + s.size();
  if (atEnd) {
    char* const line = buf_.data() + (gapStart_ - length);
    if (tail > 0 && count != s.size()) std::memmove(line + at + s.size(), line + at + count, tail);
    if (!s.empty()) std::memcpy(line + at, s.data(), s.size());
    gapStart_ = gapStart_ - count + s.size();
    marks_[piece + 1] = gapStart_;
  } else {
    const std::uint64_t lineStart = gapEnd_ + count - s.size();
    if (at > 0 && count != s.size())
      std::memmove(buf_.data() + lineStart, buf_.data() + gapEnd_, at);
    if (!s.empty()) std::memcpy(buf_.data() + lineStart + at, s.data(), s.size());
    gapEnd_ = lineStart;
  }
}

void MemoryLineList::AppendPiece(std::string_view s) {
  std::string copy;
  if (Aliases(s)) s = copy.assign(s);
  OpenGap(PieceCount(), s.size());
  marks_.push_back(total_ + s.size());
  if (!s.empty()) std::memcpy(buf_.data() + gapStart_, s.data(), s.size());
  gapStart_ += s.size();
  total_ += s.size();
  gapPiece_ = PieceCount();
}

}  // namespace kestal
