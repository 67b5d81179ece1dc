// MemoryLineList against the shared LineList rules, and what only the gap buffer can get wrong;
// beside it, the steps LineList itself provides (View, MapBytes, Splice), through a list that
// overrides only what every store must have.
#include "core/memory_line_list.h"

#include <gtest/gtest.h>

#include "tests/core/line_list_cases.h"

namespace {

class PlainLineList final : public kestal::LineList {
 public:
  kestal::LineIndex Count() const override { return inner_.Count(); }
  std::string Get(kestal::LineIndex i) const override { return inner_.Get(i); }
  void Put(kestal::LineIndex i, std::string_view s) override { inner_.Put(i, s); }
  void Add(std::string_view s) override { inner_.Add(s); }
  void LoadFromFile(const std::string& path, const std::string& shownName) override {
    inner_.LoadFromFile(path, shownName);
  }
  void SaveToFile(const std::string& path, const std::string& shownName) const override {
    inner_.SaveToFile(path, shownName);
  }
  kestal::TextPos LineOffset(kestal::LineIndex i) const override { return inner_.LineOffset(i); }

 private:
  kestal::MemoryLineList inner_;
};

}  // namespace

KESTAL_LINE_LIST_CASES(Memory, [] { return std::make_shared<kestal::MemoryLineList>(); });
KESTAL_LINE_LIST_CASES(Defaults, [] { return std::make_shared<PlainLineList>(); });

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
