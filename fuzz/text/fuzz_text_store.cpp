// Drives the text store with edits, undo and byte maps read from the input, and checks it against
// the plain reference after every step.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz/text/fuzz_input.h"
#include "tests/platform/text/reference_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kestal;
  fuzz::Input in(data, size);
  TextStore store;
  testing::ReferenceText reference;
  while (!in.Empty()) {
    const std::uint8_t op = in.Byte() % 8;
    const TextPos length = store.Length();
    const TextPos pos = length == 0 ? 0 : (in.Byte() * 256 + in.Byte()) % (length + 1);
    if (op == 0) {
      store.Undo();
      reference.Undo();
    } else if (op == 1) {
      store.CloseUndoGroup();
      reference.CloseGroup();
    } else if (op == 2) {
      ByteMap map{};
      const std::uint8_t add = in.Byte();
      const bool reversible = in.Byte() & 1;
      for (int b = 0; b < 256; ++b)
        map[b] = static_cast<unsigned char>(reversible ? b + add : b & add);
      const LineIndex first = store.LineOfPos(pos);
      const LineIndex last = first + in.Byte() % 4;
      store.MapBytes(first, last, map);
      const LineIndex end = std::min<LineIndex>(last, store.Count());
      if (first < end) {
        reference.Snapshot();
        for (LineIndex i = first; i < end; ++i) {
          for (char& c : reference.pieces[i])
            c = static_cast<char>(map[static_cast<unsigned char>(c)]);
        }
      }
    } else {
      const TextPos count = op < 5 ? 0 : in.Byte() % 8;
      TextPieces text(1);
      for (std::uint8_t n = in.Byte() % 6; n > 0; --n) {
        const std::uint8_t b = in.Byte();
        if (b == 0xFF) {
          text.emplace_back();
        } else {
          text.back().push_back(static_cast<char>(b));
        }
      }
      if (op % 2 == 0) {
        store.Replace(pos, count, text);
      } else {
        store.ReplaceSplit(pos, count, testing::SplitOf(text));
      }
      reference.Replace(pos, count, text);
    }
    if (testing::PiecesOf(store) != reference.pieces || store.Length() != reference.Length() ||
        store.CanUndo() != reference.CanUndo()) {
      std::abort();
    }
    for (LineIndex i = 0; i <= store.PieceCount() && i < 8; ++i) {
      const TextPos offset = store.LineOffset(i);
      if (i < store.PieceCount() && store.LineOfPos(offset) != i) std::abort();
    }
  }
  return 0;
}
