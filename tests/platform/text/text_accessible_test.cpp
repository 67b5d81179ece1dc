// Text ranges as assistive technology reads them from the text control: every position is one
// character of the text, a line break counting as the two characters CR and LF.
#include <QAccessible>

#include "tests/platform/text/text_control_fixture.h"

namespace kestal {
namespace {

class TextAccessibleTest : public TextControlTest {
 protected:
  void SetUp() override {
    TextControlTest::SetUp();
    SetText({"abc def", "line two", "third"});
    QAccessibleInterface* a11y = QAccessible::queryAccessibleInterface(&control_);
    ASSERT_NE(a11y, nullptr);
    text_ = a11y->textInterface();
    ASSERT_NE(text_, nullptr);
  }

  static constexpr char16_t kWhole[] = u"abc def\r\nline two\r\nthird";
  QAccessibleTextInterface* text_ = nullptr;
};

TEST_F(TextAccessibleTest, ARangeGivesExactlyItsCharactersAroundBreaks) {
  ASSERT_EQ(text_->characterCount(), 24);
  const struct {
    int start;
    int end;
    const char16_t* expected;
  } cases[] = {
      {0, 8, u"abc def\r"},    // ends between CR and LF
      {0, 9, u"abc def\r\n"},  // ends after the break
      {7, 8, u"\r"},           // the CR alone
      {8, 9, u"\n"},           // the LF alone
      {6, 8, u"f\r"},
      {8, 10, u"\nl"},               // starts between CR and LF
      {8, 18, u"\nline two\r"},      // starts and ends inside breaks
      {7, 19, u"\r\nline two\r\n"},  // both breaks whole
      {8, 8, u""},                   // empty, inside a break
      {7, 7, u""},                   // empty, before a break
      {9, 9, u""},                   // empty, after a break
      {12, 10, u""},                 // reversed
      {19, 24, u"third"},
      {0, 24, kWhole},
      {20, 40, u"hird"},  // past the end
      {-3, 2, u"ab"},     // before the start
  };
  for (const auto& c : cases) {
    EXPECT_EQ(text_->text(c.start, c.end), QString::fromUtf16(c.expected))
        << c.start << " to " << c.end;
  }
}

// Stepping through the characters reads each of them once, each break as CR then LF.
TEST_F(TextAccessibleTest, EachOffsetIsOneCharacter) {
  const QString whole = QString::fromUtf16(kWhole);
  for (int offset = 0; offset < whole.size(); ++offset) {
    int start = -1, end = -1;
    EXPECT_EQ(text_->textAtOffset(offset, QAccessible::CharBoundary, &start, &end),
              whole.mid(offset, 1))
        << offset;
    EXPECT_EQ(start, offset);
    EXPECT_EQ(end, offset + 1);
  }
  int start = -1, end = -1;
  EXPECT_EQ(text_->textAtOffset(24, QAccessible::CharBoundary, &start, &end), QString());
  EXPECT_EQ(start, 24);
  EXPECT_EQ(end, 24);

  QString read = text_->textAtOffset(0, QAccessible::CharBoundary, &start, &end);
  int at = 0;
  for (int step = 0; step <= whole.size(); ++step) {
    const QString next = text_->textAfterOffset(at, QAccessible::CharBoundary, &start, &end);
    if (next.isEmpty()) break;
    read += next;
    at = start;
  }
  EXPECT_EQ(read, whole);
}

// Stepping word by word reads the whole text once and never stays put: a break is one step of its
// own, found from either of its two characters.
TEST_F(TextAccessibleTest, StepsByWordPastEachBreak) {
  const QString whole = QString::fromUtf16(kWhole);
  for (const int offset : {7, 8, 17, 18}) {
    int start = -1, end = -1;
    EXPECT_EQ(text_->textAtOffset(offset, QAccessible::WordBoundary, &start, &end),
              QStringLiteral("\r\n"))
        << offset;
    EXPECT_EQ(start, offset - (offset - 7) % 10) << offset;
    EXPECT_EQ(end, start + 2) << offset;
  }
  int start = -1, end = -1;
  QString read = text_->textAtOffset(0, QAccessible::WordBoundary, &start, &end);
  QStringList steps{read};
  int at = start;
  for (int step = 0; step <= whole.size(); ++step) {
    const QString next = text_->textAfterOffset(at, QAccessible::WordBoundary, &start, &end);
    if (next.isEmpty()) break;
    ASSERT_GT(start, at) << "stuck at " << at;
    read += next;
    steps << next;
    at = start;
  }
  EXPECT_EQ(read, whole) << steps.join(QLatin1Char('|')).toStdString();
}

}  // namespace
}  // namespace kestal
