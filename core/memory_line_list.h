// MemoryLineList: the core's own LineList, the whole text in one byte buffer with a movable gap and
// one start offset per line. Edits near the last edit cost only the bytes they touch.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/line_list.h"
#include "core/text_file.h"

namespace kestal {

class MemoryLineList final : public LineList {
 public:
  MemoryLineList() = default;
  explicit MemoryLineList(SplitText text) { Assign(std::move(text)); }

  LineIndex Count() const override;
  std::string Get(LineIndex i) const override;
  void Put(LineIndex i, std::string_view s) override;
  void Add(std::string_view s) override;
  using LineList::LoadFromFile;
  using LineList::SaveToFile;
  void LoadFromFile(const std::string& path, const std::string& shownName) override;
  void SaveToFile(const std::string& path, const std::string& shownName) const override;
  TextPos LineOffset(LineIndex i) const override;
  std::string_view View(LineIndex i, std::string& scratch) const override;
  void MapBytes(LineIndex first, LineIndex last, const ByteMap& map) override;
  void Splice(LineIndex i, std::size_t at, std::size_t count, std::string_view bytes) override;

  // Replaces the whole text by one already cut at its breaks.
  void Assign(SplitText text);
  // Writes the whole text, lines joined by CR LF, to a writer that the caller commits.
  void WriteTo(TextFileWriter& writer) const;

 private:
  std::uint64_t PieceCount() const { return marks_.size() - 1; }
  std::uint64_t Start(std::uint64_t piece) const;
  std::string_view Piece(std::uint64_t piece) const;
  bool Aliases(std::string_view s) const;
  void FlipMarks(std::uint64_t from, std::uint64_t to);
  void MoveGap(std::uint64_t piece);
  void OpenGap(std::uint64_t piece, std::uint64_t extra);
  void SplicePiece(std::uint64_t piece, std::uint64_t at, std::uint64_t count, std::string_view s);
  void AppendPiece(std::string_view s);

  // The text's bytes (breaks left out) are buf_[0, gapStart_) followed by buf_[gapEnd_, size()).
  std::string buf_;
  std::uint64_t gapStart_ = 0;
  std::uint64_t gapEnd_ = 0;
  std::uint64_t total_ = 0;
  // Piece k (the text cut at every break) starts at byte Start(k); marks_[PieceCount()] is the end.
  // Up to gapPiece_ a mark is the start itself, after it the distance from the end of the text, so
  // an edit at the gap changes no mark. The gap always sits at the start of piece gapPiece_.
  std::vector<std::uint64_t> marks_{0, 0};
  std::uint64_t gapPiece_ = 0;
};

}  // namespace kestal
