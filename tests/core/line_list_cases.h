// The rules every LineList keeps (counting, Get, Put, Add, Splice, loading and saving, every byte
// value),
// as one table of cases any implementation runs. Use it once per test binary:
//   KESTAL_LINE_LIST_CASES(Memory, [] { return std::make_shared<kestal::MemoryLineList>(); });
// The factory returns a std::shared_ptr<LineList>; an aliasing shared_ptr can hand out a list
// owned by something larger (a widget) and keep that alive for the test.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/errors.h"
#include "core/fixed_texts.h"
#include "core/line_list.h"
#include "core/line_search.h"
#include "tests/core/reference_text.h"
#include "tests/support/temp_dir.h"

namespace kestal::cases {

using testing::ReferenceText;

// Wrapped so that test names do not carry the bytes of a std::function.
struct LineListFactory {
  // Called once for each test in SetUp, so every test starts with a list of its own. A lambda that
  // returns the same list each time would carry text from one test into the next.
  std::function<std::shared_ptr<LineList>()> make;
  std::shared_ptr<LineList> operator()() const { return make(); }
  // GoogleTest finds this friend through the argument's namespace and prints its fixed word in
  // place of the raw bytes of the struct.
  friend void PrintTo(const LineListFactory&, std::ostream* out) { *out << "factory"; }
};
using Lines = std::vector<std::string>;

// Reads through Count and Get alone, so it holds what those two say. View, ViewRun and LineOffset
// are then compared with Get, in ExpectText and ExpectRuns.
inline Lines LinesOf(const LineList& list) {
  Lines lines;
  for (LineIndex i = 0; i < list.Count(); ++i) lines.push_back(list.Get(i));
  return lines;
}

// The bytes come in rising order, NUL among them: 254 when CR and LF are left out, all 256 for an
// empty argument. A plain literal cannot leave out NUL, because a string_view made from one ends
// before it.
inline std::string AllBytesExcept(std::string_view left_out) {
  std::string bytes;
  // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
  // never end.
  for (int b = 0; b < 256; ++b) {
    if (left_out.find(static_cast<char>(b)) == std::string_view::npos)
      bytes += static_cast<char>(b);
  }
  return bytes;
}

class LineListCases : public ::testing::TestWithParam<LineListFactory> {
 protected:
  void SetUp() override {
    list_ = GetParam()();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on to use a
    // null list.
    ASSERT_NE(list_, nullptr);
  }

  std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }
  // The text goes in through a real file, so each edit case also depends on loading being right.
  // Line breaks in bytes may be of any kind; the list cuts them as it loads.
  void Load(std::string_view bytes) { list_->LoadFromFile(temp_.Write("in.txt", bytes)); }
  // Leaves out.txt in the folder afterwards. One test loads that file again, and another puts a
  // longer file there first to see it replaced.
  std::string Saved() {
    list_->SaveToFile(PathOf("out.txt"));
    return testing::TempDir::Read(PathOf("out.txt"));
  }
  // Checks the lines, what a save writes, and that View, ViewRun and LineOffset agree with Get.
  void ExpectText(const Lines& lines, std::string_view saved) {
    EXPECT_EQ(LinesOf(*list_), lines);
    ExpectRuns();
    // Count is the first index past the end, and asking for it must give an empty line rather than
    // fail.
    EXPECT_EQ(list_->Get(list_->Count()), "");
    TextPos offset = 0;
    std::string scratch;
    // Goes one past the last line on purpose: LineOffset(Count) must be the sum over all lines.
    // For "abc" and "def" the offsets are 0, 5 and 10, even when the saved text is 8 bytes because
    // its last line has no break.
    for (LineIndex i = 0; i <= list_->Count(); ++i) {
      EXPECT_EQ(list_->LineOffset(i), offset) << "line " << i;
      if (i < list_->Count()) {
        // The view may lie in scratch, which the next round uses again, so it is compared at once
        // and not kept.
        EXPECT_EQ(list_->View(i, scratch), list_->Get(i)) << "line " << i;
        // Each line counts two bytes for its break, whatever break the loaded file had and whether
        // or not the last line has one.
        offset += std::ssize(list_->Get(i)) + 2;
      }
    }
    EXPECT_EQ(Saved(), saved);
  }

  // Every run from every line on holds that line first, and runs laid end to end hold the lines.
  void ExpectRuns() {
    LineRunScratch scratch;
    const LineIndex count = list_->Count();
    // Starting at Count or at a negative line gives a run of no lines. A caller can therefore walk
    // from run to run until it gets an empty one.
    EXPECT_EQ(list_->ViewRun(count, scratch).count, 0);
    EXPECT_EQ(list_->ViewRun(-1, scratch).count, 0);
    for (LineIndex i = 0; i < count; ++i) {
      const LineRun run = list_->ViewRun(i, scratch);
      ASSERT_EQ(run.first, i);
      // These checks are fatal because the lines below index starts by run.count and by 1, which
      // an empty or overlong run would not allow.
      ASSERT_GE(run.count, 1) << "line " << i;
      ASSERT_LE(i + run.count, count) << "line " << i;
      // A run's lines touch each other with no break bytes between them, and starts has one entry
      // more than the run has lines. Lines "ab" and "c" could have starts 10, 12, 13 with bytes
      // "abc": 13 - 10 is 3. The first start need not be 0, so it is subtracted throughout.
      EXPECT_EQ(run.bytes.size(), run.starts[run.count] - run.starts[0]) << "line " << i;
      EXPECT_EQ(run.bytes.substr(0, run.starts[1] - run.starts[0]), list_->Get(i)) << "line " << i;
    }
    // The first pass started a run at every line, even in the middle of a longer one. This pass
    // jumps by whole runs, as a reader of the full text would, and checks every line inside each
    // run.
    for (LineIndex i = 0; i < count;) {
      const LineRun run = list_->ViewRun(i, scratch);
      for (LineIndex k = 0; k < run.count; ++k) {
        EXPECT_EQ(
            run.bytes.substr(run.starts[k] - run.starts[0], run.starts[k + 1] - run.starts[k]),
            list_->Get(i + k))
            << "line " << i + k;
      }
      // Steps at least one line, so that a run that came back empty here could not keep the loop
      // on the same line for ever.
      i += std::max<LineIndex>(run.count, 1);
    }
  }

  // The order of these members matters: dir_ is initialised from temp_, and list_, declared last,
  // gives up its hold on the list before temp_ is destroyed.
  const testing::TempDir temp_;
  const std::filesystem::path dir_ = temp_.Path();
  std::shared_ptr<LineList> list_;
};

// file is what is loaded, lines what Get must then give, and saved what a save must write. saved
// is needed beside lines because "abc" and "abc\r\n" are the same single line and differ just in
// the final break.
struct LoadCase {
  const char* name;
  std::string file;
  Lines lines;
  std::string saved;
};

// CR LF together is one break, while a CR or LF on its own is one too. So "\r\r\n\n" cuts as CR,
// CR LF, LF and gives three empty lines. A break at the very end closes the last line and does not
// open another.
TEST_P(LineListCases, LoadCutsAtEveryBreakAndSaveWritesCrLf) {
  // CR and LF are left out because they would cut the line; the test of every byte inside a line
  // puts them in with Put instead.
  const std::string all = AllBytesExcept("\r\n");
  const LoadCase cases[] = {
      {"empty file", "", {}, ""},
      {"one line without break", "abc", {"abc"}, "abc"},
      {"final break kept", "abc\r\n", {"abc"}, "abc\r\n"},
      {"two lines", "abc\r\ndef", {"abc", "def"}, "abc\r\ndef"},
      {"only a break", "\r\n", {""}, "\r\n"},
      {"LF breaks", "a\nb\n", {"a", "b"}, "a\r\nb\r\n"},
      {"CR breaks", "a\rb\rc", {"a", "b", "c"}, "a\r\nb\r\nc"},
      {"lone final CR", "a\r", {"a"}, "a\r\n"},
      {"mixed breaks", "a\r\nb\nc\rd", {"a", "b", "c", "d"}, "a\r\nb\r\nc\r\nd"},
      {"LF CR is two breaks", "\n\r", {"", ""}, "\r\n\r\n"},
      {"CR CR LF LF", "\r\r\n\n", {"", "", ""}, "\r\n\r\n\r\n"},
      {"NUL bytes",
       std::string("a\0b\r\n\0", 6),
       {std::string("a\0b", 3), std::string(1, '\0')},
       std::string("a\0b\r\n\0", 6)},
      {"every other byte", all + "\n" + all, {all, all}, all + "\r\n" + all},
  };
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one list, so each load must also clear what the case before left behind.
    Load(c.file);
    ExpectText(c.lines, c.saved);
  }
}

TEST_P(LineListCases, GetPastTheEndIsEmpty) {
  // Two lines, so 2 is the nearest index past the end and 7 is well beyond it.
  Load("a\r\nb");
  EXPECT_EQ(list_->Get(2), "");
  EXPECT_EQ(list_->Get(7), "");
  EXPECT_EQ(list_->Get(-1), "");
}

struct EditCase {
  const char* name;
  std::string file;
  std::function<void(LineList&)> edit;
  Lines lines;
  std::string saved;
};

// Put on an existing line keeps its break. Put at Count starts a new line without a break, and
// does so just where the text is empty or ends in a break; elsewhere it is ignored. Add puts its
// line after a final break and closes it with one, but after an unbroken "abc" it writes the
// missing break first and leaves the new line open. That is why adding an empty line to "abc"
// gives "abc\r\n", still one line.
TEST_P(LineListCases, PutAndAddFollowTheBreakRules) {
  const EditCase cases[] = {
      {"Put(0) on empty text", "", [](LineList& l) { l.Put(0, "s"); }, {"s"}, "s"},
      {"Put(0, empty) on empty text", "", [](LineList& l) { l.Put(0, ""); }, {}, ""},
      {"Put past Count", "", [](LineList& l) { l.Put(1, "s"); }, {}, ""},
      {"Put negative", "a", [](LineList& l) { l.Put(-1, "s"); }, {"a"}, "a"},
      {"Put keeps the break",
       "a\r\nb\r\nc",
       [](LineList& l) { l.Put(1, "longer line"); },
       {"a", "longer line", "c"},
       "a\r\nlonger line\r\nc"},
      {"Put shortens",
       "abc\r\ndef\r\n",
       [](LineList& l) { l.Put(0, ""); },
       {"", "def"},
       "\r\ndef\r\n"},
      {"Put(Count) after a final break",
       "a\r\nb\r\n",
       [](LineList& l) { l.Put(2, "c"); },
       {"a", "b", "c"},
       "a\r\nb\r\nc"},
      {"Put(Count, empty) changes nothing",
       "a\r\nb\r\n",
       [](LineList& l) { l.Put(2, ""); },
       {"a", "b"},
       "a\r\nb\r\n"},
      {"Put(Count) without a final break",
       "a\r\nb",
       [](LineList& l) { l.Put(2, "c"); },
       {"a", "b"},
       "a\r\nb"},
      {"Put(Count + 1)", "a\r\n", [](LineList& l) { l.Put(2, "c"); }, {"a"}, "a\r\n"},
      {"emptying the unbroken last line",
       "a\r\nb",
       [](LineList& l) { l.Put(1, ""); },
       {"a"},
       "a\r\n"},
      {"Add on empty text", "", [](LineList& l) { l.Add("s"); }, {"s"}, "s\r\n"},
      {"Add(empty) on empty text", "", [](LineList& l) { l.Add(""); }, {""}, "\r\n"},
      {"Add without a final break",
       "abc",
       [](LineList& l) { l.Add("s"); },
       {"abc", "s"},
       "abc\r\ns"},
      {"Add after a final break",
       "abc\r\n",
       [](LineList& l) { l.Add("s"); },
       {"abc", "s"},
       "abc\r\ns\r\n"},
      {"Add(empty) without a final break",
       "abc",
       [](LineList& l) { l.Add(""); },
       {"abc"},
       "abc\r\n"},
      {"ten Add(empty)", "",
       [](LineList& l) {
         // Each round finds an empty text or a final break, so each adds one empty line with its
         // break: ten lines and 20 bytes.
         for (int i = 0; i < 10; ++i) l.Add("");
       },
       Lines(10), "\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n"},
      {"Put of a view of the list itself",
       "abc\r\nd",
       [](LineList& l) {
         std::string scratch;
         l.Put(1, l.View(0, scratch));
         l.Put(0, l.View(1, scratch).substr(1));
       },
       {"bc", "abc"},
       "bc\r\nabc"},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.name);
    Load(c.file);
    c.edit(*list_);
    ExpectText(c.lines, c.saved);
  }
}

// The position is cut to the line's length and the count to what is left after it: at 10 in "abc"
// appends, and removing 99 from byte 1 of "def" leaves "d". What results follows the rules of Put,
// so emptying an unbroken last line takes the line away, and line Count can be started after a
// final break.
TEST_P(LineListCases, SpliceReplacesARangeOfOneLine) {
  const EditCase cases[] = {
      {"insert at the start",
       "abc\r\ndef",
       [](LineList& l) { l.Splice(0, 0, 0, "XY"); },
       {"XYabc", "def"},
       "XYabc\r\ndef"},
      {"replace inside", "abcdef", [](LineList& l) { l.Splice(0, 2, 3, "-"); }, {"ab-f"}, "ab-f"},
      {"count past the end takes the rest",
       "abc\r\ndef\r\n",
       [](LineList& l) { l.Splice(1, 1, 99, ""); },
       {"abc", "d"},
       "abc\r\nd\r\n"},
      {"at past the end appends",
       "abc",
       [](LineList& l) { l.Splice(0, 10, 5, "!"); },
       {"abc!"},
       "abc!"},
      {"emptying the only line", "abc", [](LineList& l) { l.Splice(0, 0, 3, ""); }, {}, ""},
      {"empty splice changes nothing",
       "abc",
       [](LineList& l) { l.Splice(0, 1, 0, ""); },
       {"abc"},
       "abc"},
      {"line 0 of empty text", "", [](LineList& l) { l.Splice(0, 4, 4, "s"); }, {"s"}, "s"},
      {"Count after a final break",
       "a\r\n",
       [](LineList& l) { l.Splice(1, 3, 1, "b"); },
       {"a", "b"},
       "a\r\nb"},
      {"Count without a final break", "a", [](LineList& l) { l.Splice(1, 0, 0, "b"); }, {"a"}, "a"},
      {"past Count or negative",
       "a\r\n",
       [](LineList& l) {
         l.Splice(2, 0, 0, "b");
         l.Splice(-1, 0, 1, "b");
       },
       {"a"},
       "a\r\n"},
      {"break bytes into a line",
       "ab\r\ncd",
       [](LineList& l) { l.Splice(1, 1, 0, "\r\n"); },
       {"ab", "c\r\nd"},
       "ab\r\nc\r\nd"},
      {"a view of the list itself",
       "abc\r\nxyz",
       [](LineList& l) {
         std::string scratch;
         // The source is a line of the same list, which may move as the other line grows. "xyz"
         // loses its "y" and takes "abc" to become "xabcz"; then "abc" loses two bytes and takes
         // the "x" of that new line, giving "xc".
         l.Splice(1, 1, 1, l.View(0, scratch));
         l.Splice(0, 0, 2, l.View(1, scratch).substr(0, 1));
       },
       {"xc", "xabcz"},
       "xc\r\nxabcz"},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.name);
    Load(c.file);
    c.edit(*list_);
    ExpectText(c.lines, c.saved);
  }
}

// Long runs of edits anywhere in the text, checked against the plain form of the rules.
TEST_P(LineListCases, EditSequencesMatchTheRules) {
  ReferenceText reference;
  // The seed is fixed, so a build makes the same edits on each run and the step named in a failure
  // can be reached again.
  std::uint32_t seed = 12345;
  auto next = [&seed](std::uint32_t bound) {
    seed = seed * 1664525u + 1013904223u;
    // The arithmetic wraps at 32 bits by design. The low eight bits are dropped because in a
    // generator of this kind they repeat after a short cycle. bound must not be 0, which is why
    // callers add to the count before passing it.
    return (seed >> 8) % bound;
  };
  std::string scratch;
  for (int step = 0; step < 3000; ++step) {
    // At least a quarter of the texts are empty, since empty lines are where the break rules
    // differ most.
    const std::string s(next(4) == 0 ? 0 : next(40), static_cast<char>('a' + next(26)));
    const LineIndex count = reference.Count();
    if (next(3) == 0) {
      reference.Add(s);
      list_->Add(s);
    } else {
      // Runs from -1 to count + 1: with 5 lines, from -1 to 6. Edits thus also hit a negative
      // line, line Count and the line past it, where both sides must agree on doing nothing.
      const LineIndex i = static_cast<LineIndex>(next(static_cast<std::uint32_t>(count) + 3)) - 1;
      reference.Put(i, s);
      list_->Put(i, s);
    }
    // Checked after every edit and fatal, so the failure names the first step at which the two
    // part.
    ASSERT_EQ(list_->Count(), reference.Count()) << "step " << step;
    // count is from before the edit, so the probe may lie past the end, where an empty line is
    // expected. One line a step keeps 3000 steps cheap; the whole text is compared after the loop.
    const LineIndex probe = static_cast<LineIndex>(next(static_cast<std::uint32_t>(count) + 1));
    ASSERT_EQ(list_->Get(probe), reference.AllLines().size() > static_cast<std::size_t>(probe)
                                     ? reference.AllLines()[probe]
                                     : "")
        << "step " << step;
  }
  ExpectText(reference.AllLines(), reference.Saved());
}

// Splices at either end and inside lines of every length, mixed with Put and Add, so that a store
// moves and grows its room every way it can.
TEST_P(LineListCases, SpliceSequencesMatchTheRules) {
  ReferenceText reference;
  std::uint32_t seed = 777;
  auto next = [&seed](std::uint32_t bound) {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % bound;
  };
  for (int step = 0; step < 3000; ++step) {
    const std::string s(next(3) == 0 ? 0 : next(60), static_cast<char>('a' + next(26)));
    const LineIndex count = reference.Count();
    const LineIndex i = static_cast<LineIndex>(next(static_cast<std::uint32_t>(count) + 3)) - 1;
    // Two of the four draws fall to the default, so about half the steps are splices. The line
    // index is drawn before this even for Add, which does not use it.
    switch (next(4)) {
      case 0:
        reference.Put(i, s);
        list_->Put(i, s);
        break;
      case 1:
        reference.Add(s);
        list_->Add(s);
        break;
      default: {
        // Positions reach 119 while an inserted text has at most 59 bytes, so some lie past the
        // line's end and must be cut to it. The extra zeros make edits at a line's very start
        // common.
        const std::size_t at = next(4) == 0 ? 0 : next(120);
        const std::size_t removed = next(3) == 0 ? 0 : next(80);
        reference.Splice(i, at, removed, s);
        list_->Splice(i, at, removed, s);
      }
    }
    ASSERT_EQ(list_->Count(), reference.Count()) << "step " << step;
    const LineIndex probe = static_cast<LineIndex>(next(static_cast<std::uint32_t>(count) + 1));
    ASSERT_EQ(list_->Get(probe), reference.AllLines().size() > static_cast<std::size_t>(probe)
                                     ? reference.AllLines()[probe]
                                     : "")
        << "step " << step;
  }
  ExpectText(reference.AllLines(), reference.Saved());
}

TEST_P(LineListCases, EveryByteSurvivesInALine) {
  const std::string all = AllBytesExcept("");
  Load("first\r\nlast");
  list_->Put(0, all);
  // The loaded text has no final break, so Add first closes "last" and the list holds three lines.
  list_->Add(all);
  EXPECT_EQ(list_->Count(), 3);
  EXPECT_EQ(list_->Get(0), all);
  EXPECT_EQ(list_->Get(1), "last");
  EXPECT_EQ(list_->Get(2), all);
  EXPECT_EQ(list_->LineOffset(2), 256 + 2 + 4 + 2);
}

TEST_P(LineListCases, BreakBytesInsideALineStayUntilSaved) {
  const std::string line = "a\rb\nc\r\nd";
  Load("x\r\ny\r\n");
  list_->Put(0, line);
  // Put does not cut at the breaks it is given, so this is still two lines. The save writes the
  // line's bytes as they are, with nothing to tell them from real breaks.
  ExpectText({line, "y"}, line + "\r\ny\r\n");
  // Loads the file that ExpectText has just saved. There the breaks inside the first line do cut,
  // and two lines come back as five.
  list_->LoadFromFile(PathOf("out.txt"));
  EXPECT_EQ(LinesOf(*list_), (Lines{"a", "b", "c", "d", "y"}));
}

TEST_P(LineListCases, MapBytesIsPutOfEachMappedLine) {
  ByteMap upper{};
  // Flips bit 0x20, which swaps the case of ASCII letters: 0x61 "a" becomes 0x41 "A". The map
  // covers all 256 values, CR and LF too, so a list that mapped the breaks between its lines would
  // damage them.
  for (int b = 0; b < 256; ++b) upper[b] = static_cast<unsigned char>(b ^ 0x20);
  upper['-'] = '\n';
  const struct {
    LineIndex first, last;
    Lines lines;
  } cases[] = {
      {0, 3, {"ABC", "D\nE", "FG"}}, {1, 2, {"abc", "D\nE", "fg"}}, {-5, 1, {"ABC", "d-e", "fg"}},
      {2, 99, {"abc", "d-e", "FG"}}, {2, 1, {"abc", "d-e", "fg"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.first << ".." << c.last);
    Load("abc\r\nd-e\r\nfg\r\n");
    list_->MapBytes(c.first, c.last, upper);
    EXPECT_EQ(LinesOf(*list_), c.lines);
    // Mapping swaps bytes one for one, so offsets stay put: eight bytes of text and three breaks
    // of two make 14. The line that gained an LF is still one line.
    EXPECT_EQ(list_->LineOffset(3), 3 + 3 + 2 + 6);
  }
}

TEST_P(LineListCases, TenAddsAndTenPutsBuildTheHtmlSkeleton) {
  BuildHtmlSkeleton(*list_);
  std::string saved;
  // The expected text has a break after every line, the last one included.
  for (std::string_view line : HtmlSkeleton) saved.append(line).append("\r\n");
  ExpectText(Lines(HtmlSkeleton.begin(), HtmlSkeleton.end()), saved);
}

TEST_P(LineListCases, LoadReplacesTheWholeText) {
  Load("one\r\ntwo\r\nthree");
  // The second text is shorter and has no final break, so any line or break kept from the first
  // would show.
  Load("four");
  ExpectText({"four"}, "four");
}

TEST_P(LineListCases, FailedLoadLeavesTheText) {
  Load("kept\r\n");
  // Two ways to fail: a path with nothing there, and a folder. The text is checked after each, so
  // a list emptied before its file was opened would be caught.
  for (const std::string& path : {PathOf("missing.txt"), dir_.string()}) {
    try {
      list_->LoadFromFile(path);
      // Reached when no exception came; without it a load that quietly did nothing would pass.
      ADD_FAILURE() << "loaded " << path;
    } catch (const FileOpenError& e) {
      EXPECT_EQ(std::string(e.what()), "Cannot open file " + path);
    }
    EXPECT_EQ(LinesOf(*list_), Lines{"kept"});
  }
}

TEST_P(LineListCases, FailedSaveLeavesTheTargetAndTheText) {
  Load("kept");
  const std::string folder = PathOf("folder");
  std::filesystem::create_directory(folder);
  try {
    list_->SaveToFile(folder);
    ADD_FAILURE() << "saved over a folder";
  } catch (const FileCreateError& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot create file " + folder);
  }
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  // The folder must also stay empty, so a save that fails may not leave a partly written file
  // inside it.
  EXPECT_TRUE(std::filesystem::is_empty(folder));
  ExpectText({"kept"}, "kept");
}

TEST_P(LineListCases, SaveReplacesALongerFileExactly) {
  // This is the path Saved writes to. If the old 10000 bytes were overwritten without being cut
  // off, a tail of "x" would follow the seven new ones.
  temp_.Write("out.txt", std::string(10000, 'x'));
  Load("short\n");
  ExpectText({"short"}, "short\r\n");
}

// A run of lines is searched as one stretch of bytes; whatever the stretch holds across line ends,
// the search finds what a look at each line alone finds, and hands the same part to the runner.
TEST_P(LineListCases, SearchFindsWhatEachLineAloneHolds) {
  // Lines of 98 bytes, each costing 100 of the bytes a search scans at once: the last line the
  // first part scans is the one whose cost reaches that budget.
  const auto lastAtOnce = static_cast<LineIndex>((SearchAtOnceBytes + 99) / 100) - 1;
  // The filler letter is in none of the long cases' keys, so the lines put in are the only ones
  // that can match. Twenty lines more than the index leave room for lines past the budget.
  const auto longText = [&](std::initializer_list<std::pair<LineIndex, std::string>> put) {
    Lines lines(static_cast<std::size_t>(lastAtOnce + 20), std::string(98, 'f'));
    for (const auto& [i, s] : put) lines[static_cast<std::size_t>(i)] = s;
    return lines;
  };
  const struct {
    const char* name;
    Lines lines;
    const char* key;
    LineIndex from;
    std::vector<LineIndex> reput;  // lines put back as they are: edited lines between whole runs
    // How often the search must hand work to the runner: 0 when the first part settles it, 1 when
    // the search has to go on past that part, even if it then finds nothing.
    int runs;
  } cases[] = {
      {"key split across neighbours", {"xxke", "yxxx", "key"}, "key", 0, {}, 0},
      {"split key in other case", {"xxKE", "Yxxx", "kEy"}, "KEY", 0, {}, 0},
      {"empty lines between", {"ab", "", "", "c", "", "abc"}, "abc", 0, {}, 0},
      {"key across many lines", {"a", "b", "c", "d", "", "abcd"}, "abcd", 0, {}, 0},
      {"split then whole in the next line", {"ke", "ykey"}, "key", 0, {}, 0},
      {"whole at the start after a split", {"k", "key"}, "key", 0, {}, 0},
      {"only split: nothing", {"ab", "c", "", "a", "bc"}, "abc", 0, {}, 0},
      {"only in a later line", {"one", "two", "three KEY", "key"}, "key", 0, {}, 0},
      {"from a line inside the run", {"key", "ke", "y", "xkey"}, "key", 1, {}, 0},
      {"from past the end", {"key"}, "key", 1, {}, 0},
      {"split around an edited line", {"k", "e", "y", "x", "KEY"}, "key", 0, {1}, 0},
      {"edited lines end to end", {"ke", "y", "ke", "yy", "akey"}, "key", 0, {0, 1, 2, 3}, 0},
      {"only empty lines", {"", "", ""}, "key", 0, {}, 0},
      {"split over the budget's edge",
       longText({{lastAtOnce, "xxke"}, {lastAtOnce + 1, "y"}, {lastAtOnce + 5, "key"}}),
       "key",
       0,
       {},
       1},
      {"whole in the last line scanned at once",
       longText({{lastAtOnce, "xxkey"}, {lastAtOnce + 1, "y"}}),
       "key",
       0,
       {},
       0},
      {"split over the budget's edge, edited lines after",
       longText({{lastAtOnce, "ke"}, {lastAtOnce + 1, "y"}, {lastAtOnce + 9, "key"}}),
       "key",
       0,
       {lastAtOnce + 2, lastAtOnce + 9},
       1},
      {"nothing in a long text",
       longText({{lastAtOnce, "ke"}, {lastAtOnce + 1, "y"}}),
       "key",
       0,
       {},
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string file;
    // Every line gets a break, the last too, because an empty last line without one would not be a
    // line: three empty lines need "\n\n\n".
    for (const std::string& line : c.lines) file += line + "\n";
    Load(file);
    for (const LineIndex i : c.reput)
      list_->Put(i, std::string(c.lines[static_cast<std::size_t>(i)]));
    // The expected match comes from the plain way: look in each line alone, in lower case, and
    // stop at the first hit. A key split over two lines cannot be found like this.
    std::optional<SearchMatch> expected;
    TextPos offset = 0;
    const std::string key = LowerAscii(c.key);
    for (LineIndex i = 0; i < std::ssize(c.lines) && !expected; ++i) {
      const std::string& line = c.lines[static_cast<std::size_t>(i)];
      const std::size_t at = LowerAscii(line).find(key);
      if (i >= c.from && at != std::string::npos) {
        expected = SearchMatch{i, offset + static_cast<TextPos>(at), i};
      }
      offset += std::ssize(line) + 2;
    }
    SearchState state{.NextLine = c.from};
    int runs = 0;
    // The runner given here does the work at once on the same thread and counts it, so the result
    // is ready when FindNext returns. Where no line holds the key, both sides are an empty
    // optional.
    EXPECT_EQ(FindNext(state, *list_, c.key,
                       [&runs](const std::function<void()>& work) {
                         ++runs;
                         work();
                       }),
              expected);
    EXPECT_EQ(runs, c.runs);
  }
}

}  // namespace kestal::cases

// Used at namespace scope outside any namespace.
#define KESTAL_LINE_LIST_CASES(Prefix, FactoryExpression)                         \
  namespace kestal::cases {                                                       \
  INSTANTIATE_TEST_SUITE_P(Prefix, LineListCases,                                 \
                           ::testing::Values(LineListFactory{FactoryExpression}), \
                           [](const auto&) { return std::string("Rules"); });     \
  }                                                                               \
  static_assert(true)
