// The text store: positions with breaks counted as two, edits, undo steps, every byte kept, and
// the file rules run over the store.
#include "core/document/text_store.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>

#include "core/encoded_document.h"
#include "core/memory_line_list.h"
#include "tests/core/document/store_reference_pair.h"
#include "tests/core/line_list_cases.h"
#include "tests/support/random_bytes.h"
#include "tests/support/temp_dir.h"

KESTAL_LINE_LIST_CASES(TextStore, [] { return std::make_shared<kestal::TextStore>(); });

namespace kestal {
namespace {

using testing::PiecesOf;
using testing::RandomBytes;
using testing::StoreReferencePair;
using testing::TempDir;

TextStore& Fill(TextStore& store, const TextPieces& pieces) {
  store.Replace(0, store.Length(), pieces);
  store.CloseUndoGroup();
  return store;
}

std::string AllBytes() {
  std::string s;
  for (int b = 0; b < 256; ++b) s.push_back(static_cast<char>(b));
  return s;
}

TEST(TextStore, PositionsCountEachBreakAsTwo) {
  TextStore store;
  Fill(store, {"abc", "", "de", ""});
  EXPECT_EQ(store.Count(), 3);
  EXPECT_EQ(store.PieceCount(), 4);
  EXPECT_EQ(store.Length(), 3 + 2 + 0 + 2 + 2 + 2);
  const TextPos offsets[] = {0, 5, 7, 11};
  for (LineIndex i = 0; i < 4; ++i) EXPECT_EQ(store.LineOffset(i), offsets[i]) << i;
  // Each position, including both halves of a break, belongs to the line before the break.
  const LineIndex lineOf[] = {0, 0, 0, 0, 0, 1, 1, 2, 2, 2, 2, 3};
  for (TextPos p = 0; p <= store.Length(); ++p) EXPECT_EQ(store.LineOfPos(p), lineOf[p]) << p;
}

TEST(TextStore, ReplaceAndExtractAcrossBreaks) {
  struct Case {
    const char* name;
    TextPos pos, length;
    TextPieces text, expect, extracted;
  };
  const Case cases[] = {
      {"insert inside a line", 1, 0, {"XY"}, {"aXYbc", "de"}, {""}},
      {"insert a break", 2, 0, {"", ""}, {"ab", "c", "de"}, {""}},
      {"insert lines", 3, 0, {"1", "2", "3"}, {"abc1", "2", "3", "de"}, {""}},
      {"delete a break", 3, 2, {}, {"abcde"}, {"", ""}},
      {"delete across lines", 1, 5, {"-"}, {"a-e"}, {"bc", "d"}},
      {"end inside a break takes it", 2, 2, {}, {"abde"}, {"c", ""}},
      {"start inside a break snaps back", 4, 2, {}, {"abce"}, {"", "d"}},
      {"everything", 0, 7, {}, {""}, {"abc", "de"}},
      {"beyond the end is clamped", 6, 99, {"!"}, {"abc", "d!"}, {"e"}},
  };
  for (const Case& c : cases) {
    TextStore store;
    Fill(store, {"abc", "de"});
    EXPECT_EQ(store.Extract(c.pos, c.length), c.extracted) << c.name;
    store.Replace(c.pos, c.length, c.text);
    EXPECT_EQ(PiecesOf(store), c.expect) << c.name;
    store.Undo();
    EXPECT_EQ(PiecesOf(store), (TextPieces{"abc", "de"})) << c.name;
  }
}

// Pastes of several lines, typing, deletions, byte maps and undo, in any order, on a text typed
// in or on one loaded from a file.
TEST(TextStore, MatchesTheReferenceUnderRandomEditsAndUndo) {
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    RandomBytes in(seed);
    StoreReferencePair pair;
    pair.Start(in);
    for (int step = 1; step <= 300; ++step) {
      pair.Step(in);
      ASSERT_EQ(pair.Difference(), "")
          << "seed " << seed << " step " << step << ": " << pair.LastOperation();
    }
  }
}

// On a text of a few thousand lines, scattered edits cut its run into thousands, which the store
// keeps in several blocks: edits and undo split and join them. The store checks itself after every
// step, and is compared with the reference every few.
TEST(TextStore, MatchesTheReferenceWhenEditsSpreadOverManyRuns) {
  for (std::uint64_t seed = 1; seed <= 4; ++seed) {
    RandomBytes in(seed * 2 + 1);
    auto pair = std::make_unique<StoreReferencePair>();
    while (!pair->Start(in, 3000)) pair = std::make_unique<StoreReferencePair>();
    for (int step = 1; step <= 2000; ++step) {
      pair->Step(in);
      const std::string wrong =
          step % 20 == 0 ? pair->Difference() : pair->Store().CheckInvariants();
      ASSERT_EQ(wrong, "") << "seed " << seed << " step " << step << ": " << pair->LastOperation();
    }
  }
}

// A long line holds more slices before it is copied into one; its bytes come out right on both
// sides of that copy, and undo goes back through it.
TEST(TextStore, ALongLineKeepsItsBytesUnderManyScatteredEdits) {
  std::string line(512 << 10, 'x');
  for (std::size_t i = 0; i < line.size(); i += 97) line[i] = static_cast<char>(i / 97);
  TextStore store;
  Fill(store, {line});
  std::string expected = line;
  std::mt19937 random(11);
  for (int step = 0; step < 600; ++step) {
    const std::size_t pos = random() % (expected.size() + 1);
    const std::size_t count =
        step % 3 == 0 ? std::min<std::size_t>(random() % 3, expected.size() - pos) : 0;
    const std::string text(1 + random() % 2, static_cast<char>('a' + step % 26));
    store.Replace(static_cast<TextPos>(pos), static_cast<TextPos>(count), {text});
    store.CloseUndoGroup();
    expected.replace(pos, count, text);
    if (step % 100 == 99) {
      ASSERT_EQ(PiecesOf(store), (TextPieces{expected})) << "step " << step;
    }
  }
  for (int k = 0; k < 600; ++k) store.Undo();
  EXPECT_EQ(PiecesOf(store), (TextPieces{line}));
}

// The buffer of entered bytes is copied whole when it has no room left for a key: that key is
// then as long as the copy, and the work runner is told so (and runs it off the window's thread).
TEST(TextStore, AKeyThatMovesTheEnteredBytesIsLongWork) {
  TextStore store;
  const std::string big(std::size_t{2} << 20, 'x');
  store.Replace(0, 0, {big, big});
  std::uint64_t longest = 0;
  store.SetWorkRunner([&](std::uint64_t bytes, const std::function<void()>& work) {
    longest = std::max(longest, bytes);
    work();
  });
  std::size_t typed = 0;
  for (; typed < 64 && longest < 2 * big.size(); ++typed) store.Replace(store.Length(), 0, {"y"});
  EXPECT_GE(longest, 2 * big.size());
  EXPECT_TRUE(store.Get(1) == big + std::string(typed, 'y'));
}

TEST(TextStore, TypingRunIsOneUndoStep) {
  TextStore store;
  Fill(store, {"ab"});
  for (const char c : std::string("xyz")) store.Replace(1 + (c - 'x'), 0, {std::string(1, c)});
  store.Replace(4, 0, {"", ""});
  store.Replace(3, 1, {});
  store.CloseUndoGroup();
  store.Replace(0, 1, {"Q"});
  EXPECT_EQ(PiecesOf(store), (TextPieces{"Qxy", "b"}));
  EXPECT_EQ(store.Undo().pos, 0);
  EXPECT_EQ(PiecesOf(store), (TextPieces{"axy", "b"}));
  const TextRange restored = store.Undo();
  EXPECT_EQ(PiecesOf(store), (TextPieces{"ab"}));
  EXPECT_EQ(restored.pos, 1);
  EXPECT_EQ(restored.length, 0);
}

TEST(TextStore, BackspaceRunRestoresTheRemovedText) {
  TextStore store;
  Fill(store, {"hello", "world"});
  for (TextPos p = 8; p > 3; --p) store.Replace(p - 1, 1, {});
  EXPECT_EQ(PiecesOf(store), (TextPieces{"helrld"}));
  const TextRange restored = store.Undo();
  EXPECT_EQ(PiecesOf(store), (TextPieces{"hello", "world"}));
  EXPECT_EQ(restored.pos, 3);
  EXPECT_EQ(restored.length, 6);
}

TEST(TextStore, LineListChangesInOneGroupUndoTogether) {
  TextStore store;
  for (int i = 0; i < 10; ++i) store.Add("");
  for (int i = 0; i < 10; ++i) store.Put(i, "line " + std::to_string(i));
  EXPECT_EQ(store.Count(), 10);
  EXPECT_EQ(store.Get(9), "line 9");
  store.Undo();
  EXPECT_EQ(store.Count(), 0);
  EXPECT_EQ(store.Length(), 0);
  EXPECT_FALSE(store.CanUndo());
}

TEST(TextStore, MapBytesIsOneStepWhetherOrNotTheMapReverses) {
  ByteMap shift{}, flatten{};
  for (int b = 0; b < 256; ++b) {
    shift[b] = static_cast<unsigned char>(b + 1);
    flatten[b] = static_cast<unsigned char>(b & 0xF0);
  }
  for (const ByteMap* map : {&shift, &flatten}) {
    TextStore store;
    Fill(store, {"ab", AllBytes(), "z"});
    store.Replace(1, 0, {"\r\n"});
    store.CloseUndoGroup();
    store.MapBytes(0, 5, *map);
    std::string expect = AllBytes();
    for (char& c : expect) c = static_cast<char>((*map)[static_cast<unsigned char>(c)]);
    EXPECT_EQ(store.Get(1), expect);
    EXPECT_EQ(store.Get(2), std::string(1, static_cast<char>((*map)['z'])));
    store.Undo();
    EXPECT_EQ(PiecesOf(store), (TextPieces{"a\r\nb", AllBytes(), "z"}));
  }
}

// Loaded lines are mapped a run at a time: the runs must stop at edited lines, at a deleted line's
// gap and at the ends of the range, and undo must give back every byte.
TEST(TextStore, MapBytesOverLoadedAndEditedLinesUndoesToEveryByte) {
  std::string plain;
  for (int b = 0; b < 256; ++b) {
    if (b != '\r' && b != '\n') plain.push_back(static_cast<char>(b));
  }
  const std::string file =
      "head\r\n" + plain + "\r\nab\r\n\r\ncd\r\ngone\r\nef\r\n" + plain + "\r\ntail";
  ByteMap shift{}, reverse{}, flatten{};
  for (int b = 0; b < 256; ++b) {
    shift[b] = static_cast<unsigned char>(b + 3);
    reverse[b] = static_cast<unsigned char>(255 - b);
    flatten[b] = static_cast<unsigned char>(b & 0xF0);
  }
  for (const ByteMap* map : {&shift, &reverse, &flatten}) {
    TextStore store;
    store.Reset(SplitBytes(file));
    store.Replace(store.LineOffset(2) + 1, 0, {"x"});
    store.CloseUndoGroup();
    store.Replace(store.LineOffset(5), store.PieceLength(5) + 2, {""});
    store.CloseUndoGroup();
    const TextPieces before = PiecesOf(store);
    ASSERT_EQ(before, (TextPieces{"head", plain, "axb", "", "cd", "ef", plain, "tail"}));
    store.MapBytes(1, store.Count() - 1, *map);
    TextPieces expect = before;
    for (std::size_t i = 1; i + 1 < expect.size(); ++i) {
      for (char& c : expect[i]) c = static_cast<char>((*map)[static_cast<unsigned char>(c)]);
    }
    EXPECT_EQ(PiecesOf(store), expect);
    store.Undo();
    EXPECT_EQ(PiecesOf(store), before);
    store.Undo();
    EXPECT_EQ(store.Get(5), "gone");
  }
}

// The encoder on the store gives what it gives on the core's own list, and undoes in one step.
TEST(TextStore, EncodeMatchesTheCoreListAndUndoesToTheLoadedBytes) {
  std::string file;
  for (int k = 0; k < 300; ++k) file += "line " + std::to_string(k) + " \t\x80\xFF\x01\r\n";
  TextStore store;
  store.Reset(SplitBytes(file));
  store.Replace(store.LineOffset(7) + 2, 3, {"typed", "in"});
  store.CloseUndoGroup();
  const TextPieces before = PiecesOf(store);
  MemoryLineList core;
  for (std::size_t i = 0; i < before.size(); ++i) {
    if (i == 0)
      core.Put(0, before[0]);
    else
      core.Add(before[i]);
  }
  EncodeDocument(store, MakeKey("pass"));
  EncodeDocument(core, MakeKey("pass"));
  ASSERT_EQ(store.Count(), core.Count());
  for (LineIndex i = 0; i < core.Count(); ++i) EXPECT_EQ(store.Get(i), core.Get(i)) << i;
  EXPECT_TRUE(IsEncoded(store));
  store.CloseUndoGroup();
  store.Undo();
  EXPECT_EQ(PiecesOf(store), before);
  EncodeDocument(store, MakeKey("pass"));
  store.CloseUndoGroup();
  DecodeDocument(store);
  EXPECT_EQ(PiecesOf(store), before);
}

TEST(TextStore, ModifiedIsSetByEveryChangeAndClearedOnlyOnRequest) {
  TextStore store;
  EXPECT_FALSE(store.Modified());
  store.Put(5, "ignored");
  EXPECT_FALSE(store.Modified());
  store.Add("a");
  EXPECT_TRUE(store.Modified());
  store.SetModified(false);
  store.Undo();
  EXPECT_TRUE(store.Modified());
}

TEST(TextStore, EveryByteSurvivesEditsUndoSaveAndLoad) {
  TempDir dir;
  TextStore store;
  const std::string bytes = AllBytes();
  store.Put(0, bytes);
  store.Replace(0, 0, {bytes});
  store.CloseUndoGroup();
  store.Replace(5, 3, {"x"});
  store.Undo();
  EXPECT_EQ(store.Get(0), bytes + bytes);
  store.SaveToFile(dir.File("all.bin"));
  EXPECT_EQ(TempDir::Read(dir.File("all.bin")), bytes + bytes);

  // Once saved, the CR and LF inside the line are line breaks like any other.
  TextStore loaded;
  loaded.LoadFromFile(dir.File("all.bin"));
  EXPECT_EQ(loaded.Count(), 5);
  EXPECT_EQ(loaded.Get(0), bytes.substr(0, 10));
  EXPECT_EQ(loaded.Get(1), bytes.substr(11, 2));
  EXPECT_EQ(loaded.Get(2), bytes.substr(14) + bytes.substr(0, 10));
  EXPECT_EQ(loaded.Get(4), bytes.substr(14));
}

TEST(TextStore, LoadAndSaveKeepTheFileRules) {
  TempDir dir;
  struct Case {
    const char* file;
    LineIndex count;
    const char* saved;
  };
  const Case cases[] = {
      {"", 0, ""},
      {"a\nb\rc\r\n", 3, "a\r\nb\r\nc\r\n"},
      {"last\rline", 2, "last\r\nline"},
      {"\r\n", 1, "\r\n"},
  };
  for (const Case& c : cases) {
    dir.Write("in.txt", c.file);
    TextStore store;
    store.LoadFromFile(dir.File("in.txt"));
    EXPECT_EQ(store.Count(), c.count) << c.file;
    store.SaveToFile(dir.File("out.txt"));
    EXPECT_EQ(TempDir::Read(dir.File("out.txt")), c.saved) << c.file;
  }
  dir.Write("nul.txt", std::string("n\0l\n", 4));
  TextStore store;
  store.LoadFromFile(dir.File("nul.txt"));
  EXPECT_EQ(store.Get(0), std::string("n\0l", 3));
}

TEST(TextStore, FileErrorsNameTheFileAsGivenAndKeepTheText) {
  TempDir dir;
  TextStore store;
  store.Add("kept");
  const std::string missing = dir.File("missing.txt");
  try {
    store.LoadFromFile(missing);
    FAIL() << "no error";
  } catch (const FileOpenError& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot open file " + missing);
  }
  const std::string bad = dir.File("no/such/dir.txt");
  EXPECT_THROW(store.SaveToFile(bad), FileCreateError);
  EXPECT_EQ(PiecesOf(store), (TextPieces{"kept", ""}));
}

TEST(TextStore, LoadingStartsAFreshHistory) {
  TempDir dir;
  dir.Write("a.txt", "one\r\ntwo");
  TextStore store;
  store.Add("typed");
  store.LoadFromFile(dir.File("a.txt"));
  EXPECT_FALSE(store.CanUndo());
  EXPECT_EQ(store.Get(1), "two");
  std::string scratch;
  EXPECT_EQ(store.View(0, scratch), "one");
  EXPECT_TRUE(scratch.empty());
}

}  // namespace
}  // namespace kestal
