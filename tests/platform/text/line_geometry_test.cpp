// Rows of a wrapped line laid out only as far as each question needs are the rows of the line
// laid out whole. The QApplication is the one text_control_test.cpp sets up for this program.
#include "platform/text/line_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace kestal {
namespace {

TEST(LineGeometry, RowsLaidOutAsFarAsAskedAreTheRowsOfTheWholeLine) {
  std::mt19937 random(5);
  std::string line;
  while (line.size() < (200 << 10)) {
    line.append(1 + random() % 12, static_cast<char>('a' + random() % 26));
    line += random() % 7 == 0 ? '\t' : ' ';
  }
  TextStore store;
  store.Replace(0, 0, {line});
  // Edits leave the line in many slices.
  for (int k = 0; k < 300; ++k) store.Replace(random() % store.Length(), 0, {"xy "});
  const TextPos length = store.PieceLength(0);

  TextMetrics metrics;
  for (int b = 0; b < 256; ++b) metrics.advance[b] = 4 + b % 5;
  metrics.tabWidth = 32;
  LineGeometry whole(store);
  LineGeometry lazy(store);
  for (LineGeometry* g : {&whole, &lazy}) {
    g->SetMetrics(&metrics);
    g->SetWrapWidth(400);
  }
  const int rows = whole.RowCount(0);
  ASSERT_GT(rows, 1000);
  std::vector<TextPos> starts;
  for (int r = 0; r < rows; ++r) starts.push_back(whole.RowStart(0, r));
  ASSERT_TRUE(std::is_sorted(starts.begin(), starts.end()));

  EXPECT_GT(lazy.EstimatedRowCount(0), rows / 2);
  EXPECT_LT(lazy.EstimatedRowCount(0), rows * 2);
  for (int k = 0; k < 300; ++k) {
    SCOPED_TRACE(k);
    const int r = static_cast<int>(random() % static_cast<unsigned>(rows + 2));
    const TextPos col = random() % static_cast<unsigned>(length + 1);
    switch (k % 3) {
      case 0:
        ASSERT_EQ(lazy.HasRow(0, r), r < rows);
        if (r < rows) {
          ASSERT_EQ(lazy.RowStart(0, r), starts[static_cast<std::size_t>(r)]);
        }
        break;
      case 1:
        ASSERT_EQ(lazy.RowOf(0, col),
                  std::upper_bound(starts.begin(), starts.end(), col) - starts.begin() - 1);
        break;
      default:
        if (r < rows) {
          ASSERT_EQ(lazy.RowEnd(0, r),
                    r + 1 < rows ? starts[static_cast<std::size_t>(r) + 1] : length);
        }
    }
  }
  EXPECT_EQ(lazy.RowCount(0), rows);
  EXPECT_EQ(lazy.EstimatedRowCount(0), rows);
}

}  // namespace
}  // namespace kestal
