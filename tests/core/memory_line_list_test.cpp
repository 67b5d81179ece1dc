// MemoryLineList against the shared LineList rules, and what only the gap buffer can get wrong.
#include "core/memory_line_list.h"

#include <gtest/gtest.h>

#include "tests/core/line_list_cases.h"

KESTAL_LINE_LIST_CASES(Memory, [] { return std::make_shared<kestal::MemoryLineList>(); });

namespace kestal {
namespace {

TEST(MemoryLineList, AdoptsASplitText) {
  MemoryLineList list(SplitBytes("ab\ncd\r\n"));
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Get(1), "cd");
  EXPECT_EQ(list.LineOffset(2), 8);
}

// Edits that move the gap from one end of a large text to the other and back.
TEST(MemoryLineList, EditsFarApartKeepEveryOtherLine) {
  std::string file;
  for (int i = 0; i < 5000; ++i) file += "line " + std::to_string(i) + "\n";
  MemoryLineList list(SplitBytes(file));
  list.Put(4999, std::string(100000, 'z'));
  list.Put(0, "first");
  list.Put(2500, "");
  list.Add("added");
  list.Put(1, "second");
  ASSERT_EQ(list.Count(), 5001);
  EXPECT_EQ(list.Get(0), "first");
  EXPECT_EQ(list.Get(1), "second");
  EXPECT_EQ(list.Get(2), "line 2");
  EXPECT_EQ(list.Get(2499), "line 2499");
  EXPECT_EQ(list.Get(2500), "");
  EXPECT_EQ(list.Get(2501), "line 2501");
  EXPECT_EQ(list.Get(4999), std::string(100000, 'z'));
  EXPECT_EQ(list.Get(5000), "added");
  TextPos expected = 0;
  for (LineIndex i = 0; i < 5000; ++i) expected += std::ssize(list.Get(i)) + 2;
  EXPECT_EQ(list.LineOffset(5000), expected);
}

}  // namespace
}  // namespace kestal
