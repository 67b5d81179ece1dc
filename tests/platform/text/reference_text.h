// A plain reference for the text store: the pieces of the text in a vector, edited the slow way,
// with a snapshot per undo group. Tests and the fuzz target compare the store against it.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "platform/text/model/text_store.h"

namespace kestal::testing {

class ReferenceText {
 public:
  TextPieces pieces{std::string()};

  TextPos Length() const {
    TextPos n = 0;
    for (const std::string& p : pieces) n += static_cast<TextPos>(p.size()) + 2;
    return n - 2;
  }

  void Replace(TextPos pos, TextPos length, const TextPieces& text) {
    pos = std::clamp<TextPos>(pos, 0, Length());
    const TextPos end = std::clamp<TextPos>(pos + std::max<TextPos>(length, 0), pos, Length());
    auto [l0, c0] = Locate(pos, false);
    auto [l1, c1] = Locate(end, true);
    const bool inserts = text.size() > 1 || (text.size() == 1 && !text[0].empty());
    if (l0 == l1 && c0 == c1 && !inserts) return;
    if (open_.empty() || !groupOpen_) {
      open_.push_back(pieces);
      groupOpen_ = true;
    }
    const std::string prefix = pieces[l0].substr(0, c0);
    const std::string suffix = pieces[l1].substr(c1);
    TextPieces fresh = text.empty() ? TextPieces{std::string()} : text;
    fresh.front().insert(0, prefix);
    fresh.back().append(suffix);
    pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(l0),
                 pieces.begin() + static_cast<std::ptrdiff_t>(l1) + 1);
    pieces.insert(pieces.begin() + static_cast<std::ptrdiff_t>(l0), fresh.begin(), fresh.end());
  }

  void Snapshot() {
    if (open_.empty() || !groupOpen_) {
      open_.push_back(pieces);
      groupOpen_ = true;
    }
  }
  void CloseGroup() { groupOpen_ = false; }
  bool CanUndo() const { return !open_.empty(); }
  void Undo() {
    if (open_.empty()) return;
    pieces = open_.back();
    open_.pop_back();
    groupOpen_ = false;
  }

 private:
  // (piece, column) of a position; inside a break, the start snaps back and the end forward.
  std::pair<std::size_t, std::size_t> Locate(TextPos pos, bool end) const {
    std::size_t i = 0;
    for (; i + 1 < pieces.size(); ++i) {
      const auto len = static_cast<TextPos>(pieces[i].size());
      if (pos <= len) break;
      if (pos == len + 1)
        return end ? std::pair{i + 1, std::size_t{0}} : std::pair{i, pieces[i].size()};
      pos -= len + 2;
    }
    return {i, static_cast<std::size_t>(pos)};
  }

  std::vector<TextPieces> open_;
  bool groupOpen_ = false;
};

inline TextPieces PiecesOf(const TextStore& store) {
  TextPieces out;
  for (LineIndex i = 0; i < store.PieceCount(); ++i) {
    out.emplace_back();
    store.ReadPiece(i, 0, store.PieceLength(i), out.back());
  }
  return out;
}

// The same pieces as one buffer with the start of each piece, as a paste hands them to the store.
inline SplitText SplitOf(const TextPieces& text) {
  SplitText split{std::string(), {0}};
  for (const std::string& piece : text) {
    split.bytes += piece;
    split.starts.push_back(split.bytes.size());
  }
  return split;
}

}  // namespace kestal::testing
