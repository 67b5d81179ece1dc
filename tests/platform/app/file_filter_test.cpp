// Windows-style filter strings as Qt name filters.
#include "platform/file_filter.h"

#include <gtest/gtest.h>

namespace kestal {
namespace {

// The string is cut at "|" into descriptions and patterns in turn, so twelve pieces give six
// entries. A description keeps its own brackets and the pattern is added in a second pair.
TEST(FileFilter, EveryPairBecomesOneEntryInOrder) {
  const QStringList filters = ToQtNameFilters(
      "Text files(*.txt)|*.txt|HTML (*.htm)|*.htm|HTML2(*.html)|*.html|All files(*.*)|*.*|"
      "Batch files(*.bat)|*.bat|Ini files (*.ini)|*.ini");
  EXPECT_EQ(filters, (QStringList{"Text files(*.txt) (*.txt)", "HTML (*.htm) (*.htm)",
                                  "HTML2(*.html) (*.html)", "All files(*.*) (*)",
                                  "Batch files(*.bat) (*.bat)", "Ini files (*.ini) (*.ini)"}));
}

TEST(FileFilter, PatternRules) {
  // In the third case the pieces are " *.txt ", " *.*" and an empty one: they are trimmed, *.*
  // becomes *, and the empty one is dropped. The accented name is split into two literals because
  // the "e" would otherwise be read as part of the hex escape before it.
  const struct {
    const char* filter;
    QStringList expected;
  } cases[] = {
      {"All|*.*", {"All (*)"}},                      // every file, dotted or not
      {"Text|*.txt;*.log", {"Text (*.txt *.log)"}},  // ";" separates patterns
      {"Text| *.txt ; *.*;", {"Text (*.txt *)"}},    // spaces and empty pieces
      {"|*.ini", {"*.ini (*.ini)"}},                 // no description
      {"Text|*.txt|Dangling", {"Text (*.txt)"}},     // last pair incomplete
      {"", {}},
      {"Gr\xC3\xB6\xC3\x9F"
       "e|*.txt",
       {QString::fromUtf8("Gr\xC3\xB6\xC3\x9F"
                          "e (*.txt)")}},
  };
  for (const auto& c : cases) EXPECT_EQ(ToQtNameFilters(c.filter), c.expected) << c.filter;
}

TEST(FileFilter, SelectedEntryIsFoundWithOrWithoutItsPatterns) {
  const QStringList filters = ToQtNameFilters("Text (*.txt)|*.txt|HTML(*.htm)|*.htm|All (*.*)|*.*");
  // Positions count from 1, so the second entry gives 2, and 0 is left to mean that no entry
  // matches.
  EXPECT_EQ(FilterIndexOf(filters, "HTML(*.htm) (*.htm)"), 2);
  EXPECT_EQ(FilterIndexOf(filters, "HTML(*.htm)"), 2);
  EXPECT_EQ(FilterIndexOf(filters, "All (*.*)"), 3);
  EXPECT_EQ(FilterIndexOf(filters, "Other"), 0);
}

}  // namespace
}  // namespace kestal
