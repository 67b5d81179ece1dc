// The rules of a text in their plainest form: its pieces between breaks in a vector, edited the
// slow way, with a snapshot per undo group. The line lists' tests use it line by line, the text
// store's test and fuzz target by positions; both compare what they test against it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/line_list.h"

namespace kestal::testing {

class ReferenceText {
 public:
  // The pieces between breaks; an empty last one is no line of its own.
  std::vector<std::string> pieces{std::string()};

  // As a line list sees it.
  LineIndex Count() const {
    return static_cast<LineIndex>(pieces.size()) - (pieces.back().empty() ? 1 : 0);
  }
  void Put(LineIndex i, std::string_view s) {
    if (i >= 0 && i < static_cast<LineIndex>(pieces.size()))
      pieces[static_cast<std::size_t>(i)] = s;
  }
  void Splice(LineIndex i, std::size_t at, std::size_t count, std::string_view s) {
    if (i < 0 || i >= static_cast<LineIndex>(pieces.size())) return;
    std::string& piece = pieces[static_cast<std::size_t>(i)];
    piece.replace(std::min(at, piece.size()), count, s);
  }
  void Add(std::string_view s) {
    if (pieces.back().empty()) {
      pieces.back() = s;
      pieces.emplace_back();
    } else {
      pieces.emplace_back(s);
    }
  }
  std::vector<std::string> AllLines() const {
    return std::vector<std::string>(pieces.begin(), pieces.begin() + Count());
  }
  std::string Saved() const {
    std::string out;
    for (std::size_t k = 0; k < pieces.size(); ++k) out += (k > 0 ? "\r\n" : "") + pieces[k];
    return out;
  }

  // As the text store sees it: every break counts as two positions.
  TextPos Length() const {
    TextPos n = 0;
    for (const std::string& p : pieces) n += static_cast<TextPos>(p.size()) + 2;
    return n - 2;
  }

  void Replace(TextPos pos, TextPos length, const std::vector<std::string>& text) {
    pos = std::clamp<TextPos>(pos, 0, Length());
    const TextPos end = std::clamp<TextPos>(pos + std::max<TextPos>(length, 0), pos, Length());
    auto [l0, c0] = Locate(pos, false);
    auto [l1, c1] = Locate(end, true);
    const bool inserts = text.size() > 1 || (text.size() == 1 && !text[0].empty());
    if (l0 == l1 && c0 == c1 && !inserts) return;
    Snapshot();
    const std::string prefix = pieces[l0].substr(0, c0);
    const std::string suffix = pieces[l1].substr(c1);
    std::vector<std::string> fresh = text.empty() ? std::vector<std::string>{std::string()} : text;
    fresh.front().insert(0, prefix);
    fresh.back().append(suffix);
    pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(l0),
                 pieces.begin() + static_cast<std::ptrdiff_t>(l1) + 1);
    pieces.insert(pieces.begin() + static_cast<std::ptrdiff_t>(l0), fresh.begin(), fresh.end());
  }

  // The pieces of a range; an end inside a break takes it whole.
  std::vector<std::string> Extract(TextPos pos, TextPos length) const {
    pos = std::clamp<TextPos>(pos, 0, Length());
    const TextPos end = std::clamp<TextPos>(pos + std::max<TextPos>(length, 0), pos, Length());
    const auto [l0, c0] = Locate(pos, false);
    const auto [l1, c1] = Locate(end, true);
    std::vector<std::string> out;
    for (std::size_t i = l0; i <= l1; ++i) {
      const std::size_t from = i == l0 ? c0 : 0;
      out.push_back(pieces[i].substr(from, (i == l1 ? c1 : pieces[i].size()) - from));
    }
    return out;
  }

  // The bytes of lines first to last (exclusive, clamped to the lines there are) through map.
  void MapBytes(LineIndex first, LineIndex last, const ByteMap& map) {
    const LineIndex end = std::min(last, Count());
    if (first < 0 || first >= end) return;
    Snapshot();
    for (LineIndex i = first; i < end; ++i) {
      for (char& c : pieces[static_cast<std::size_t>(i)])
        c = static_cast<char>(map[static_cast<unsigned char>(c)]);
    }
  }

  // Opens an undo group unless one is open.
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

  std::vector<std::vector<std::string>> open_;
  bool groupOpen_ = false;
};

}  // namespace kestal::testing
