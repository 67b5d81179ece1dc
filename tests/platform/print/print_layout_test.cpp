// The printer text device's layout rules, with fixed metrics: every character 10 wide unless
// listed, text 10 high (lines with text advance 12), tab stops every 80, a 200 x 100 page.
#include "platform/print/print_layout.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace kestal {
namespace {

// Tab stops land every 80, which is eight times the average character width of 10.
class FixedMetrics final : public PrintMetrics {
 public:
  int LineHeight() const override { return 10; }
  int CharWidth(unsigned char c) const override {
    // The listed widths put text right at the limits. L ends at 78, two short of the tab stop at
    // 80, and "Li" ends at 79, one short, so its tab goes on to 160. After eighteen a's (180), W
    // would reach 205 on a page 200 wide, and # is wider than any line.
    static const std::map<unsigned char, int> widths = {{'W', 25}, {'L', 78}, {'i', 1}, {'#', 250}};
    const auto it = widths.find(c);
    return it == widths.end() ? 10 : it->second;
  }
  int AverageCharWidth() const override { return 10; }
  int PageWidth() const override { return 200; }
  int PageHeight() const override { return 100; }
};

// Each entry of writes goes to its own Write call. A page is a list of runs {x, y, text}, so an
// empty list stands for a blank page.
struct LayoutCase {
  const char* name;
  std::vector<std::string> writes;
  std::vector<PrintedPage> pages;
};

// GoogleTest finds this by argument-dependent lookup and shows the name in place of a dump of the
// struct's bytes.
void PrintTo(const LayoutCase& c, std::ostream* out) {
  *out << c.name;
}

std::string Lines(int count, const std::string& line) {
  std::string text;
  for (int i = 0; i < count; ++i) text += line + "\r\n";
  return text;
}

PrintedPage Column(int count, const std::string& line, int step) {
  PrintedPage page;
  for (int i = 0; i < count; ++i) page.push_back({0, i * step, line});
  return page;
}

// Page height decides the last three cases. A text line at 72 fits because 72 + 2 * 12 = 96, but
// one at 84 would need 108. Ten empty lines end at 100, still on the page; eleven end at 110, past
// it.
const std::vector<LayoutCase> kCases = {
    {"EmptyTextMakesOneBlankPage", {""}, {{}}},
    {"LinesAdvanceByTextHeightPlusTwo", {"ab\r\ncd\r\n"}, {{{0, 0, "ab"}, {0, 12, "cd"}}}},
    {"EmptyLinesAdvanceByFontHeight", {"\r\n\r\nab\r\n"}, {{{0, 20, "ab"}}}},
    {"TabOnlyLinePrintsNothing", {"\t\r\nab"}, {{{0, 10, "ab"}}}},
    {"LoneCrEndsTextOnTheSameLine", {"ab\rcd\r\n"}, {{{0, 0, "ab"}, {20, 0, "cd"}}}},
    {"LoneLfStartsANewLine", {"ab\ncd"}, {{{0, 0, "ab"}, {0, 12, "cd"}}}},
    {"TextWrittenInPiecesContinues", {"ab", "cd"}, {{{0, 0, "ab"}, {20, 0, "cd"}}}},
    {"TabFromLeftEdge", {"\tx"}, {{{80, 0, "x"}}}},
    {"TabFromTwoBeforeStopGoesToStop", {"L\tx"}, {{{0, 0, "L"}, {80, 0, "x"}}}},
    {"TabFromOneBeforeStopSkipsIt", {"Li\tx"}, {{{0, 0, "Li"}, {160, 0, "x"}}}},
    {"TabBeyondPageWidthStartsLine",
     {std::string(17, 'a') + "\tx"},
     {{{0, 0, std::string(17, 'a')}, {0, 12, "x"}}}},
    {"TextAfterTabContinuesOnNextLine",
     {"Li\tabcdef"},
     {{{0, 0, "Li"}, {160, 0, "abcd"}, {0, 12, "ef"}}}},
    {"LongLineContinuesOnNextLine",
     {std::string(45, 'a')},
     {{{0, 0, std::string(20, 'a')}, {0, 12, std::string(20, 'a')}, {0, 24, "aaaaa"}}}},
    {"LongLineCutBeforeWideCharacter",
     {std::string(18, 'a') + "W"},
     {{{0, 0, std::string(18, 'a')}, {0, 12, "W"}}}},
    {"CharacterWiderThanPageGetsALine", {"a#b"}, {{{0, 0, "a"}, {0, 12, "#"}, {0, 24, "b"}}}},
    {"FormFeedStartsAPageMidLine", {"ab\fcd\r\n"}, {{{0, 0, "ab"}}, {{0, 0, "cd"}}}},
    {"FormFeedsMakeBlankPages", {"\f\fa"}, {{}, {}, {{0, 0, "a"}}}},
    {"TrailingFormFeedLeavesNoBlankPage", {"a\f"}, {{{0, 0, "a"}}}},
    {"PageBreaksWhenTwoLinesNoLongerFit", {Lines(8, "x")}, {Column(7, "x", 12), {{0, 0, "x"}}}},
    {"EmptyLineMayReachPageHeight", {Lines(10, "") + "a\r\n"}, {{{0, 100, "a"}}}},
    {"EmptyLinesBreakPastPageHeight", {Lines(11, "") + "a\r\n"}, {{}, {{0, 0, "a"}}}},
};

class PrintLayoutTest : public testing::TestWithParam<LayoutCase> {};

TEST_P(PrintLayoutTest, PlacesRuns) {
  const LayoutCase& c = GetParam();
  FixedMetrics metrics;
  std::vector<PrintedPage> pages;
  PrintLayout layout(metrics, [&](PrintedPage&& page) { pages.push_back(std::move(page)); });
  for (const std::string& bytes : c.writes) layout.Write(bytes);
  // Text may stop without a line break, so the last line and page are only known to be complete
  // once Finish is called.
  layout.Finish();
  EXPECT_EQ(pages, c.pages);
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Rules, PrintLayoutTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kestal
