// A range of a document's text as it stood when it was taken, sharing the store's buffers instead
// of copying the bytes: the store keeps a buffer a snapshot holds as it is (it moves on to a new
// one rather than grow or rewrite it), so later changes to the document leave the snapshot alone.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/line_list.h"
#include "core/text_file.h"

namespace kestal {

class TextSnapshot {
 public:
  TextSnapshot();
  // Takes over a text already cut at its breaks.
  explicit TextSnapshot(SplitText text);

  // Pieces (lines), at least one, and their bytes with the breaks left out.
  std::size_t PieceCount() const { return pieces_; }
  std::uint64_t ByteCount() const { return bytes_; }

  // Calls bytes(std::string_view) for the bytes of each piece in turn (a piece may come in several
  // calls) and brk() for each break between them.
  template <typename Bytes, typename Break>
  void ForEach(Bytes&& bytes, Break&& brk) const;

  // Hands out the pieces one at a time: piece(k) is piece k whole, valid until the next call.
  // Cheap when asked in order; going back starts again from the first.
  class Reader {
   public:
    explicit Reader(const TextSnapshot& text) : text_(text) {}
    std::string_view operator()(std::size_t k);

   private:
    std::string_view Next();

    const TextSnapshot& text_;
    std::size_t part_ = 0;
    std::uint64_t at_ = 0;  // the piece within a part of whole pieces
    std::size_t next_ = 0;  // the piece Next reads
    std::size_t last_ = SIZE_MAX;
    std::string_view lastView_;
    std::string scratch_;
  };

 private:
  friend class TextStore;

  // starts == nullptr: count bytes at bytes, which continue the piece before unless breakBefore.
  // Otherwise count whole pieces, piece k being bytes [starts[k], starts[k + 1]) from bytes, with
  // a break between each two and before the first when breakBefore. The first part has no break
  // before it.
  struct Part {
    const char* bytes;
    const std::uint64_t* starts;
    std::uint64_t count;
    bool breakBefore;
  };

  std::vector<Part> parts_;
  // What the parts point into.
  std::vector<std::shared_ptr<const void>> keep_;
  std::size_t pieces_ = 1;
  std::uint64_t bytes_ = 0;
};

template <typename Bytes, typename Break>
void TextSnapshot::ForEach(Bytes&& bytes, Break&& brk) const {
  for (const Part& part : parts_) {
    if (part.breakBefore) brk();
    if (part.starts == nullptr) {
      if (part.count > 0) bytes(std::string_view(part.bytes, part.count));
      continue;
    }
    for (std::uint64_t k = 0; k < part.count; ++k) {
      if (k > 0) brk();
      bytes(std::string_view(part.bytes + part.starts[k], part.starts[k + 1] - part.starts[k]));
    }
  }
}

}  // namespace kestal
