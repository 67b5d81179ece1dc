// MemoryLineList: a gap buffer over the text's bytes with line marks that stay put around the gap.
#include "core/memory_line_list.h"

#include <algorithm>
#include <cstring>
#include <functional>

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
  // When the text ends with a break, its uncounted empty last piece is piece Count().
  if (i < 0 || static_cast<std::uint64_t>(i) >= PieceCount()) return;
  ReplacePiece(static_cast<std::uint64_t>(i), s);
}

void MemoryLineList::Add(std::string_view s) {
  const std::uint64_t last = PieceCount() - 1;
  if (Start(last) == total_) {
    ReplacePiece(last, s);
    AppendPiece({});
  } else {
    AppendPiece(s);
  }
}

void MemoryLineList::LoadFromFile(const std::string& name) {
  Assign(ReadTextFile(name));
}

void MemoryLineList::WriteTo(TextFileWriter& writer) const {
  const std::uint64_t pieces = PieceCount();
  for (std::uint64_t k = 0; k < pieces; ++k) {
    if (k > 0) writer.WriteBreak();
    writer.Write(Piece(k));
  }
}

void MemoryLineList::SaveToFile(const std::string& name) const {
  TextFileWriter writer(name);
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

void MemoryLineList::MoveGap(std::uint64_t piece) {
  if (piece > gapPiece_) {
    const std::uint64_t bytes = (total_ - marks_[piece]) - gapStart_;
    std::memmove(buf_.data() + gapStart_, buf_.data() + gapEnd_, bytes);
    gapStart_ += bytes;
    gapEnd_ += bytes;
    for (std::uint64_t k = gapPiece_ + 1; k <= piece; ++k) marks_[k] = total_ - marks_[k];
  } else if (piece < gapPiece_) {
    const std::uint64_t bytes = gapStart_ - marks_[piece];
    std::memmove(buf_.data() + gapEnd_ - bytes, buf_.data() + marks_[piece], bytes);
    gapStart_ -= bytes;
    gapEnd_ -= bytes;
    for (std::uint64_t k = piece + 1; k <= gapPiece_; ++k) marks_[k] = total_ - marks_[k];
  }
  gapPiece_ = piece;
}

void MemoryLineList::Reserve(std::uint64_t extra) {
  if (gapEnd_ - gapStart_ >= extra) return;
  // Growing by an eighth keeps the spare room small for large texts and the growth geometric.
  const std::uint64_t capacity = total_ + extra + std::max<std::uint64_t>(total_ / 8, 4096);
  std::string grown(capacity, '\0');
  const std::uint64_t tail = buf_.size() - gapEnd_;
  std::memcpy(grown.data(), buf_.data(), gapStart_);
  std::memcpy(grown.data() + capacity - tail, buf_.data() + gapEnd_, tail);
  buf_ = std::move(grown);
  gapEnd_ = capacity - tail;
}

// Room is made before anything changes, so a failed allocation leaves the text as it was.
void MemoryLineList::ReplacePiece(std::uint64_t piece, std::string_view s) {
  std::string copy;
  if (Aliases(s)) s = copy.assign(s);
  const std::uint64_t oldLength = Start(piece + 1) - Start(piece);
  // The gap is brought next to the piece but never across it, so the old bytes are only dropped.
  const bool beforeGap = piece < gapPiece_;
  MoveGap(beforeGap ? piece + 1 : piece);
  Reserve(s.size() > oldLength ? s.size() - oldLength : 0);
  total_ = total_ - oldLength + s.size();
  if (beforeGap) {
    gapStart_ = marks_[piece];
    if (!s.empty()) std::memcpy(buf_.data() + gapStart_, s.data(), s.size());
    gapStart_ += s.size();
    marks_[piece + 1] = gapStart_;
  } else {
    gapEnd_ = gapEnd_ + oldLength - s.size();
    if (!s.empty()) std::memcpy(buf_.data() + gapEnd_, s.data(), s.size());
  }
}

void MemoryLineList::AppendPiece(std::string_view s) {
  std::string copy;
  if (Aliases(s)) s = copy.assign(s);
  MoveGap(PieceCount());
  Reserve(s.size());
  marks_.push_back(total_ + s.size());
  if (!s.empty()) std::memcpy(buf_.data() + gapStart_, s.data(), s.size());
  gapStart_ += s.size();
  total_ += s.size();
  gapPiece_ = PieceCount();
}

}  // namespace kestal
