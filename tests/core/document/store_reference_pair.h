// The text store and the plain reference driven by one stream of edits (pastes of several lines,
// pastes of the store's own text, typing, deletions, byte maps and undo, in any order, on a typed
// text or on a loaded one),
// compared after every step. The fuzz target and a seeded test share it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "core/document/text_store.h"
#include "core/text_file.h"
#include "tests/core/reference_text.h"

namespace kestal::testing {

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

class StoreReferencePair {
 public:
  // Starts from the empty text, or from a loaded file of so many short and empty lines (unedited
  // runs of them in the store), as in (anything with std::uint8_t Byte()) decides; true when
  // loaded.
  template <typename Source>
  bool Start(Source& in, int lines = 60);
  // Runs one edit drawn from in on both.
  template <typename Source>
  void Step(Source& in);
  // Empty when the store holds the reference's pieces, its positions and undo agree and its
  // invariants hold; otherwise what differs.
  std::string Difference() const;
  const TextStore& Store() const { return store_; }
  // The edit Step ran last, for a failure message.
  const std::string& LastOperation() const { return last_; }

 private:
  TextStore store_;
  ReferenceText reference_;
  std::string last_;
};

template <typename Source>
bool StoreReferencePair::Start(Source& in, int lines) {
  if (in.Byte() % 2 == 0) return false;
  std::string file;
  for (int k = 0; k < lines; ++k) {
    file.append(in.Byte() % 3 == 0 ? in.Byte() % 5 : 0, static_cast<char>('a' + k % 26));
    file += in.Byte() % 2 ? "\n" : "\r\n";
  }
  store_.Reset(SplitBytes(file));
  reference_.pieces = PiecesOf(store_);
  return true;
}

template <typename Source>
void StoreReferencePair::Step(Source& in) {
  const int what = in.Byte() % 11;
  const TextPos length = store_.Length();
  const int high = in.Byte();
  const int low = in.Byte();
  const TextPos pos = (high * 256 + low) % (length + 1);
  std::ostringstream op;
  if (what == 0) {
    op << "Undo";
    store_.Undo();
    reference_.Undo();
  } else if (what == 1) {
    op << "CloseUndoGroup";
    store_.CloseUndoGroup();
    reference_.CloseGroup();
  } else if (what == 2) {
    // Shifted in place, over loaded lines, edited ones and whole lines a paste brought; now and
    // then by a map that cannot be reversed, which copies the lines.
    ByteMap map{};
    const std::uint8_t by = in.Byte();
    const bool reversible = in.Byte() % 4 != 0;
    for (int b = 0; b < 256; ++b) map[b] = static_cast<unsigned char>(reversible ? b + by : b & by);
    const LineIndex first = store_.LineOfPos(pos);
    const LineIndex last = first + in.Byte() % 6;
    op << "MapBytes(" << first << ", " << last << (reversible ? ", +" : ", &") << int(by) << ")";
    store_.MapBytes(first, last, map);
    reference_.MapBytes(first, last, map);
  } else if (what == 10) {
    // What it pastes refers to the store's bytes where they lie; a byte map after it must still
    // map each line once.
    const TextPos from = (in.Byte() * 256 + in.Byte()) % (length + 1);
    const TextPos take = in.Byte() * 16 % (length - from + 2);
    const TextPos count = in.Byte() % 8;
    const TextSnapshot copy = store_.Snapshot(from, take, 0);
    op << "ReplaceSnapshot(" << pos << ", " << count << ", snapshot of " << from << " + " << take
       << ")";
    store_.ReplaceSnapshot(pos, count, copy);
    reference_.Replace(pos, count, reference_.Extract(from, take));
  } else {
    const TextPos count = what < 5 ? 0 : in.Byte() % 8;
    const std::uint8_t breaks = in.Byte() % 16;
    TextPieces text(what == 9 ? 0 : 1 + (breaks < 4 ? breaks : 0));
    for (std::string& piece : text) {
      for (std::uint8_t n = in.Byte() % 4; n > 0; --n)
        piece.push_back(static_cast<char>(in.Byte()));
    }
    const bool split = in.Byte() % 2 == 0;
    op << (split ? "ReplaceSplit(" : "Replace(") << pos << ", " << count << ", " << text.size()
       << " pieces)";
    if (split) {
      store_.ReplaceSplit(pos, count, text.empty() ? SplitText{} : SplitOf(text));
    } else {
      store_.Replace(pos, count, text);
    }
    reference_.Replace(pos, count, text);
  }
  last_ = op.str();
}

inline std::string StoreReferencePair::Difference() const {
  std::ostringstream out;
  if (std::string wrong = store_.CheckInvariants(); !wrong.empty()) return "store: " + wrong;
  const TextPieces pieces = PiecesOf(store_);
  if (pieces != reference_.pieces) {
    out << "pieces differ:";
    for (std::size_t i = 0; i < std::max(pieces.size(), reference_.pieces.size()); ++i) {
      const std::string a = i < pieces.size() ? pieces[i] : "(none)";
      const std::string b = i < reference_.pieces.size() ? reference_.pieces[i] : "(none)";
      if (a != b) {
        out << " first at piece " << i << ", " << a.size() << " bytes against " << b.size();
        break;
      }
    }
    return out.str();
  }
  if (store_.Length() != reference_.Length()) out << " length " << store_.Length();
  // The bytes of every three pieces from a third of the way on.
  std::vector<TextPos> groups;
  const auto from = static_cast<LineIndex>(pieces.size() / 3);
  store_.ForEachPieceGroup(from, static_cast<LineIndex>(pieces.size()), 3,
                           [&groups](TextPos bytes) { groups.push_back(bytes); });
  for (std::size_t i = static_cast<std::size_t>(from), g = 0; i < pieces.size(); i += 3, ++g) {
    TextPos bytes = 0;
    for (std::size_t k = i; k < std::min(i + 3, pieces.size()); ++k) bytes += pieces[k].size();
    if (g >= groups.size() || groups[g] != bytes) {
      out << " pieces from " << i << " grouped wrong";
      break;
    }
  }
  if (store_.CanUndo() != reference_.CanUndo()) out << " CanUndo " << store_.CanUndo();
  // Where each piece starts, and which piece its first and last positions and its break belong to.
  TextPos offset = 0;
  for (std::size_t i = 0; i < pieces.size() && out.tellp() == 0; ++i) {
    const auto line = static_cast<LineIndex>(i);
    if (store_.LineOffset(line) != offset)
      out << " piece " << i << " at " << store_.LineOffset(line);
    const auto size = static_cast<TextPos>(pieces[i].size());
    for (const TextPos p : {offset, offset + size, offset + size + 1}) {
      if (p <= store_.Length() && store_.LineOfPos(p) != line)
        out << " position " << p << " in piece " << store_.LineOfPos(p);
    }
    offset += size + 2;
  }
  return out.str();
}

}  // namespace kestal::testing
