// Files of nothing but line breaks and short lines through the real main window: moving anywhere,
// editing at both ends and saving cost no more than their bytes and write every line back.
#include <QScrollBar>
#include <cstdlib>

#include "tests/sturdiness/hostile_files_fixture.h"

namespace kestal::testing {
namespace {

// Files of nothing but short and empty lines: the caret goes to either end, a page down and to
// the middle through the scroll bar, with and without word wrap, takes a character at each end,
// and the save writes every line back.
class LineDenseTest : public HostileFilesTest, public ::testing::WithParamInterface<ContentCase> {
 protected:
  void MoveEditAndSave(const std::string& name, const std::string& bytes) {
    const std::string path = dir.Write(name, bytes);
    ASSERT_EQ(Open(path, false), "");
    TextControl* memo = form->ActiveChild()->Memo1;
    const SplitText split = SplitBytes(bytes);
    const auto pieces = static_cast<LineIndex>(split.starts.size() - 1);
    TypeAtEnd('Z');
    EXPECT_EQ(memo->Caret(), memo->Length());
    QTest::keyClick(memo, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(memo, 'A');
    QTest::keyClick(memo, Qt::Key_PageDown);
    memo->repaint();
    EXPECT_GT(memo->Caret(), 1);
    QScrollBar* bar = memo->verticalScrollBar();
    bar->setValue(bar->maximum() / 2);
    memo->repaint();
    EXPECT_NEAR(static_cast<double>(memo->TopLine()), static_cast<double>(pieces / 2),
                static_cast<double>(pieces) / 100 + 1);
    memo->SetWordWrap(true);
    QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(memo, 'W');
    memo->repaint();
    QTest::keyClick(memo, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(memo, Qt::Key_PageDown);
    memo->repaint();
    memo->SetWordWrap(false);
    Save();
    std::string expect = "A" + Normalised(bytes) + "ZW";
    EXPECT_TRUE(TempDir::Read(path) == expect) << "the saved file differs";
  }
};

TEST_P(LineDenseTest, MovesAnywhereEditsAndSavesEveryLine) {
  MoveEditAndSave("dense.txt", GetParam().bytes);
}

std::string ShortLines(std::size_t lines, std::uint64_t seed) {
  std::mt19937 random(static_cast<std::mt19937::result_type>(seed));
  const char* const kBreaks[] = {"\n", "\r", "\r\n"};
  std::string s;
  for (std::size_t k = 0; k < lines; ++k) {
    s.append(random() % 4 == 0 ? 1 + random() % 3 : 0, static_cast<char>('a' + k % 26));
    s += kBreaks[random() % 3];
  }
  return s;
}

INSTANTIATE_TEST_SUITE_P(, LineDenseTest,
                         ::testing::Values(ContentCase{"MillionLfs", std::string(1 << 20, '\n')},
                                           ContentCase{"MillionCrs", std::string(1 << 20, '\r')},
                                           ContentCase{"HalfAMillionCrLfs",
                                                       [] {
                                                         std::string s;
                                                         for (int k = 0; k < (1 << 19); ++k)
                                                           s += "\r\n";
                                                         return s;
                                                       }()},
                                           ContentCase{"ShortLinesAnyBreak",
                                                       ShortLines(700000, 3)}),
                         [](const auto& info) { return std::string(info.param.label); });

// 130 million empty lines: only when KESTAL_STURDY_HUGE is set (it needs gigabytes of memory).
TEST_F(LineDenseTest, HundredThirtyMillionEmptyLines) {
  if (std::getenv("KESTAL_STURDY_HUGE") == nullptr) GTEST_SKIP() << "set KESTAL_STURDY_HUGE=1";
  MoveEditAndSave("130m-lf.txt", std::string(130'000'000, '\n'));
}
}  // namespace
}  // namespace kestal::testing
