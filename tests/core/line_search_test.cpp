// The line search: folding, one match per line, the wrap, the scroll and the shared state.
#include "core/line_search.h"

#include <gtest/gtest.h>

#include "core/memory_line_list.h"

namespace kestal {

// Kept outside the unnamed namespace because GoogleTest finds it by argument-dependent lookup in
// the namespace of SearchMatch.
void PrintTo(const SearchMatch& m, std::ostream* os) {
  *os << "line " << m.MatchLine << " offset " << m.MatchOffset << " scroll " << m.ScrollDelta;
}

namespace {

MemoryLineList ListOf(std::initializer_list<std::string_view> lines) {
  MemoryLineList list;
  for (std::string_view line : lines) list.Add(line);
  return list;
}

// The samples include the neighbours of both letter ranges: @ and [ around A to Z, ` and { around
// a to z. Bytes C4 and E4 differ by 0x20, as the two cases of a letter do, yet stay as they are.
TEST(LineSearch, LowerAsciiFoldsOnlyAToZ) {
  EXPECT_EQ(LowerAscii("AZaz@[`{09"), "azaz@[`{09");
  EXPECT_EQ(LowerAscii("\xC4\xE4\xFF"), "\xC4\xE4\xFF");
  EXPECT_EQ(LowerAscii(std::string_view("A\0B", 3)), std::string_view("a\0b", 3));
}

// Only the line is folded; the key has to arrive in lower case, so "BYTE" finds nothing where
// "byte" is found at 12. An empty key gives npos, where string_view::find would give 0.
TEST(LineSearch, FindFoldedFindsTheFirstOccurrence) {
  const struct {
    std::string_view line, key;
    std::size_t expected;
  } cases[] = {
      {"abc", "abc", 0},
      {"xABCx", "abc", 1},
      {"aaab", "aab", 1},
      {"AaAb", "aab", 1},
      {"abab", "b", 1},
      {"abc", "abcd", std::string_view::npos},
      {"abc", "", std::string_view::npos},
      {"xyz", "c", std::string_view::npos},
      {"a-b-c", "-c", 3},
      {"end at last byte", "BYTE", std::string_view::npos},
      {"end at last byte", "byte", 12},
      {"\xC4", "\xE4", std::string_view::npos},
      {"\xE4\xC4", "\xC4", 1},
      {"a[b", "{", std::string_view::npos},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FindFolded(c.line, c.key), c.expected) << c.line << " / " << c.key;
  }
}

// Lines long enough for the block scan, over bytes that differ from letters only in bit 0x20, with
// the key planted at every position: the result is that of the plainest search of the folded line.
TEST(LineSearch, FindFoldedAgreesWithASearchOfTheFoldedLine) {
  const std::string alphabet = "aAbB@`[{zZ\xC4\xE4";
  // The fixed seed repeats the same rounds on each run, so a failure can be reproduced.
  std::uint32_t seed = 7;
  auto next = [&seed](std::size_t bound) {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % bound;
  };
  for (int round = 0; round < 4000; ++round) {
    std::string line(1 + next(70), ' ');
    for (char& c : line) c = alphabet[next(alphabet.size())];
    // A key never longer than its line keeps the bound for the planting position at 1 or more: 5
    // bytes in a line of 5 leave only position 0.
    std::string key(1 + next(std::min<std::size_t>(line.size(), 6)), ' ');
    for (char& c : key) c = alphabet[next(alphabet.size())];
    if (next(2) == 0) line.replace(next(line.size() - key.size() + 1), key.size(), key);
    const std::string folded = LowerAscii(key);
    ASSERT_EQ(FindFolded(line, folded), LowerAscii(line).find(folded)) << line << " / " << key;
  }
}

TEST(LineSearch, MatchOffsetCountsBreaksAsTwo) {
  SearchState state;
  const auto match = FindNext(state, ListOf({"abc", "xyz", "aXb"}), "xb");
  ASSERT_TRUE(match);
  EXPECT_EQ(*match, (SearchMatch{.MatchLine = 2, .MatchOffset = 11, .ScrollDelta = 2}));
  EXPECT_EQ(state.NextLine, 0);
  EXPECT_EQ(state.ScrollLine, 2);
}

// One search after another over the same text: each step's result and the state it leaves.
TEST(LineSearch, SuccessiveSearchesGoDownAndWrap) {
  const MemoryLineList list = ListOf({"a key and a KEY", "none", "Key", "none", "last key"});
  const struct {
    std::optional<SearchMatch> match;
    LineIndex nextLine, scrollLine;
  } steps[] = {
      {SearchMatch{0, 2, 0}, 1, 0},
      {SearchMatch{2, 17 + 6 + 0, 2}, 3, 2},
      {SearchMatch{4, 17 + 6 + 5 + 6 + 5, 4}, 0, 4},
      {SearchMatch{0, 2, -4}, 1, 0},
  };
  SearchState state;
  for (const auto& step : steps) {
    EXPECT_EQ(FindNext(state, list, "KEY"), step.match);
    EXPECT_EQ(state.NextLine, step.nextLine);
    EXPECT_EQ(state.ScrollLine, step.scrollLine);
  }
}

TEST(LineSearch, NotFoundLeavesTheStateUntilReset) {
  const MemoryLineList list = ListOf({"find me", "other", "rest"});
  SearchState state;
  ASSERT_TRUE(FindNext(state, list, "find"));
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(FindNext(state, list, "find"), std::nullopt);
    EXPECT_EQ(state.NextLine, 1);
    EXPECT_EQ(state.ScrollLine, 0);
  }
  ResetSearch(state);
  EXPECT_EQ(FindNext(state, list, "find"), (SearchMatch{0, 0, 0}));
}

TEST(LineSearch, NothingIsFoundInAnEmptyDocumentOrForAnEmptyText) {
  // Starting from 1 instead of 0 lets an unwanted reset show up in the last two checks.
  SearchState state{.NextLine = 1, .ScrollLine = 1};
  EXPECT_EQ(FindNext(state, MemoryLineList(), "a"), std::nullopt);
  EXPECT_EQ(FindNext(state, ListOf({"a", "a", "a"}), ""), std::nullopt);
  EXPECT_EQ(state.NextLine, 1);
  EXPECT_EQ(state.ScrollLine, 1);
}

TEST(LineSearch, OneStateServesEveryDocument) {
  const MemoryLineList first = ListOf({"x", "x", "x", "x"});
  const MemoryLineList second = ListOf({"x", "x", "no"});
  SearchState state;
  ASSERT_TRUE(FindNext(state, first, "x"));
  ASSERT_TRUE(FindNext(state, first, "x"));
  ASSERT_TRUE(FindNext(state, first, "x"));
  EXPECT_EQ(state.NextLine, 3);
  EXPECT_EQ(FindNext(state, second, "x"), std::nullopt);
  EXPECT_EQ(FindNext(state, first, "x"), (SearchMatch{3, 9, 3}));
}

// A scan past the first few megabytes goes on through the runner, and finds what a scan at once
// would; a short one never calls it. The runner here runs the work at once, counting the calls.
TEST(LineSearch, ALongScanGoesOnThroughTheRunner) {
  const std::string filler(1000, 'f');
  const auto fillerLines = static_cast<LineIndex>(SearchAtOnceBytes / filler.size()) + 10;
  MemoryLineList list;
  for (LineIndex i = 0; i < fillerLines; ++i) list.Add(filler);
  list.Add("the KEY at the end");
  list.Put(3, "a key near the top");
  const struct {
    LineIndex from;
    const char* text;
    std::optional<LineIndex> line;
    int runs;
  } cases[] = {
      {0, "key", 3, 0},
      {4, "key", fillerLines, 1},
      {fillerLines - 5, "key", fillerLines, 0},
      {0, "no such text", std::nullopt, 1},
  };
  for (const auto& c : cases) {
    SearchState state{.NextLine = c.from};
    int runs = 0;
    const auto match = FindNext(state, list, c.text, [&runs](const std::function<void()>& work) {
      ++runs;
      work();
    });
    EXPECT_EQ(runs, c.runs) << c.from << " / " << c.text;
    ASSERT_EQ(match.has_value(), c.line.has_value()) << c.from << " / " << c.text;
    if (!match) continue;
    EXPECT_EQ(match->MatchLine, *c.line);
    EXPECT_EQ(match->MatchOffset, list.LineOffset(*c.line) + (*c.line == 3 ? 2 : 4));
    // A fresh state is needed, since the first search has moved the other one.
    SearchState atOnce{.NextLine = c.from};
    EXPECT_EQ(FindNext(atOnce, list, c.text), match);
  }
}

}  // namespace
}  // namespace kestal
