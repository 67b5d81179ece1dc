// Snapshots of the store's text: what they hold is what Extract gives at the time they are taken,
// whatever the store does afterwards, and pasting one is pasting its text.
#include "core/document/text_snapshot.h"

#include <gtest/gtest.h>

#include <deque>

#include "core/document/text_store.h"
#include "tests/core/document/store_reference_pair.h"
#include "tests/support/random_bytes.h"

namespace kestal {
namespace {

using testing::RandomBytes;
using testing::StoreReferencePair;

// Starts with one piece, so a snapshot of nothing gives one empty piece. Bytes are appended
// because a piece edited in slices may come in several runs; only the break callback begins a new
// piece.
TextPieces PiecesOf(const TextSnapshot& text) {
  TextPieces pieces(1);
  text.ForEach([&](std::string_view bytes) { pieces.back().append(bytes); },
               [&] { pieces.emplace_back(); });
  return pieces;
}

// Counts no breaks, although each break takes two positions in the store.
std::uint64_t BytesOf(const TextPieces& pieces) {
  std::uint64_t bytes = 0;
  for (const std::string& piece : pieces) bytes += piece.size();
  return bytes;
}

// Loaded lines, lines edited in several slices and whole pasted lines in one store.
void Mixed(TextStore& store) {
  store.Reset(SplitBytes("alpha\r\nbeta\r\n\r\ngamma\r\ndelta\r\nepsilon\r\n"));
  store.Replace(2, 0, {"XY"});
  store.Replace(store.LineOffset(3) + 1, 0, {"one", "two", "three", "four"});
  store.Replace(store.LineOffset(1), 0, {"", ""});
  // Ends the group, so that an Undo after a later paste takes back the paste alone and not this
  // set-up.
  store.CloseUndoGroup();
}

TEST(TextSnapshot, HoldsWhatExtractGivesAndKeepsItThroughLaterChanges) {
  for (std::uint64_t seed = 1; seed <= 30; ++seed) {
    RandomBytes in(seed);
    StoreReferencePair pair;
    pair.Start(in, 200);
    struct Held {
      TextSnapshot snapshot;
      TextPieces expect;
    };
    // Holds the last six snapshots, so each is compared again after up to six later steps.
    std::deque<Held> held;
    for (int step = 1; step <= 200; ++step) {
      const TextStore& store = pair.Store();
      const TextPos length = store.Length() + 1;
      const TextPos pos = (in.Byte() * 256 + in.Byte()) % length;
      // May reach up to two positions past the end, and the divisor is at least 2 even with pos at
      // the end.
      const TextPos count = (in.Byte() * 256 + in.Byte()) % (length - pos + 2);
      const std::uint64_t copied = in.Byte() % 4 == 0 ? ~std::uint64_t{0} : 0;
      // Both are taken before Step changes the store, so the extract is the text the snapshot must
      // go on giving.
      held.push_back({store.Snapshot(pos, count, copied), store.Extract(pos, count)});
      if (held.size() > 6) held.pop_front();
      pair.Step(in);
      for (const Held& h : held) {
        ASSERT_EQ(PiecesOf(h.snapshot), h.expect)
            << "seed " << seed << " step " << step << ": " << pair.LastOperation();
        ASSERT_EQ(h.snapshot.PieceCount(), h.expect.size());
        ASSERT_EQ(h.snapshot.ByteCount(), BytesOf(h.expect));
      }
      // Taking and holding snapshots must not disturb the store either, so it is checked against
      // the reference too.
      ASSERT_EQ(pair.Difference(), "") << "seed " << seed << " step " << step;
    }
  }
}

TEST(TextSnapshot, PastingOneIsPastingItsText) {
  struct Case {
    const char* name;
    TextPos pos, length;  // of the snapshot
    TextPos at, over;     // where it is pasted
  };
  // Positions refer to the text Mixed builds, where the first break covers 7 and 8. A value of
  // 1000 lies past the end, so those rows also check that both ways of pasting treat such a range
  // alike.
  const Case cases[] = {
      {"all over all", 0, 1000, 0, 1000},
      {"all at the end", 0, 1000, 1000, 0},
      {"inside a line into a line", 1, 3, 9, 0},
      {"from inside a break", 6, 12, 0, 2},
      {"to inside a break", 8, 10, 20, 5},
      {"lines over lines", 14, 30, 3, 25},
      {"nothing", 5, 0, 4, 3},
  };
  for (const Case& c : cases) {
    for (const std::uint64_t copied : {std::uint64_t{0}, ~std::uint64_t{0}}) {
      TextStore pasted;
      TextStore expected;
      Mixed(pasted);
      Mixed(expected);
      const TextSnapshot snapshot = pasted.Snapshot(c.pos, c.length, copied);
      // The plain path: the text is extracted as pieces before Replace changes the store, which
      // gives the result the snapshot paste must match.
      expected.Replace(c.at, c.over, expected.Extract(c.pos, c.length));
      pasted.ReplaceSnapshot(c.at, c.over, snapshot);
      EXPECT_EQ(testing::PiecesOf(pasted), testing::PiecesOf(expected)) << c.name << " " << copied;
      EXPECT_EQ(pasted.CheckInvariants(), "") << c.name;
      pasted.Undo();
      // Mixed begins with a Reset, so this rebuilds the text as it was before the paste.
      Mixed(expected);
      EXPECT_EQ(testing::PiecesOf(pasted), testing::PiecesOf(expected)) << c.name << " undone";
    }
  }
}

// A paste of the store's own text refers to its bytes, so the same bytes stand in two places; a
// byte map in place must change each place once, and its undo put each back once.
TEST(TextSnapshot, AByteMapOverTextPastedTwiceMapsEachLineOnce) {
  TextStore store;
  store.Reset(SplitBytes("abc\r\ndef\r\nghi"));
  const TextSnapshot all = store.Snapshot(0, store.Length(), 0);
  // Positions 1 to 6 are bc, the two of the break, and de, so pasting it at 2 turns abc into abbc
  // and dec.
  const TextSnapshot middle = store.Snapshot(1, 6, 0);
  store.ReplaceSnapshot(store.Length(), 0, all);
  store.ReplaceSnapshot(2, 0, middle);
  // The two pastes stay in one undo group, apart from the byte map that follows.
  store.CloseUndoGroup();
  const TextPieces pasted = {"abbc", "dec", "def", "ghiabc", "def", "ghi"};
  ASSERT_EQ(testing::PiecesOf(store), pasted);
  ByteMap shift{};
  // The cast wraps 255 to 0, so no two bytes map to the same one and the map can be reversed.
  for (int b = 0; b < 256; ++b) shift[b] = static_cast<unsigned char>(b + 1);
  store.MapBytes(0, store.Count(), shift);
  EXPECT_EQ(testing::PiecesOf(store), (TextPieces{"bccd", "efd", "efg", "hijbcd", "efg", "hij"}));
  EXPECT_EQ(PiecesOf(all), (TextPieces{"abc", "def", "ghi"}));
  store.CloseUndoGroup();
  store.Undo();
  EXPECT_EQ(testing::PiecesOf(store), pasted);
  EXPECT_EQ(store.CheckInvariants(), "");
  // The second Undo takes back both pastes at once.
  store.Undo();
  EXPECT_EQ(testing::PiecesOf(store), (TextPieces{"abc", "def", "ghi"}));
}

TEST(TextSnapshot, ReaderGivesEachPieceWholeInAnyOrder) {
  TextStore store;
  Mixed(store);
  // Position 3 falls between the inserted X and Y, so the first piece is Ypha; the length runs
  // past the end on purpose of no effect, as Extract gets the same range.
  const TextSnapshot snapshot = store.Snapshot(3, store.Length(), 0);
  const TextPieces expect = store.Extract(3, store.Length());
  TextSnapshot::Reader read(snapshot);
  std::vector<std::size_t> order;
  for (std::size_t k = 0; k < expect.size(); ++k) order.push_back(k);
  for (std::size_t k = expect.size(); k-- > 0;) order.push_back(k);
  // After a pass forwards and one backwards, a repeated piece and jumps both ways, so a reader
  // that keeps its place between calls is tested too.
  order.insert(order.end(), {2, 2, 0, 5, 1});
  for (const std::size_t k : order) EXPECT_EQ(read(k), expect[k]) << k;
}

TEST(TextSnapshot, AByteMapInPlaceLeavesAHeldSnapshotAlone) {
  TextStore store;
  store.Reset(SplitBytes("abc\ndef\nghi\n"));
  const TextSnapshot snapshot = store.Snapshot(0, store.Length(), 0);
  const TextPieces expect = store.Extract(0, store.Length());
  ByteMap shift{};
  for (int b = 0; b < 256; ++b) shift[b] = static_cast<unsigned char>(b + 1);
  store.MapBytes(0, store.Count(), shift);
  EXPECT_EQ(store.Get(0), "bcd");
  EXPECT_EQ(PiecesOf(snapshot), expect);
  store.CloseUndoGroup();
  // Taken of the mapped text, so the Undo below has a held snapshot of its own to leave alone.
  const TextSnapshot mapped = store.Snapshot(0, store.Length(), 0);
  store.Undo();
  EXPECT_EQ(store.Get(0), "abc");
  EXPECT_EQ(PiecesOf(mapped)[0], "bcd");
  EXPECT_EQ(PiecesOf(snapshot), expect);
}

}  // namespace
}  // namespace kestal
