// Where the bytes of a line stand on screen: x positions, the byte under an x, the rows of a
// wrapped line. Long lines keep marks and rows between calls, and rows are laid out only as far
// as asked, so that work stays near the part asked for and an edit only redoes what follows it.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "core/document/text_store.h"
#include "platform/text/text_metrics.h"

namespace kestal {

class LineGeometry {
 public:
  explicit LineGeometry(const TextStore& store) : store_(store) {}

  void SetMetrics(const TextMetrics* metrics);
  // 0 turns wrapping off.
  void SetWrapWidth(std::int64_t width);
  std::int64_t WrapWidth() const { return wrap_; }
  void Changed(const TextChange& change);

  int RowCount(LineIndex line);
  // Whether the line has that row; lays out no further than it.
  bool HasRow(LineIndex line, int row);
  // RowCount, but for a long line not yet laid out to its end, the rows known so far and an
  // estimate of the rest, so that nothing is laid out for it.
  std::int64_t EstimatedRowCount(LineIndex line);
  TextPos RowStart(LineIndex line, int row);
  TextPos RowEnd(LineIndex line, int row);
  // The row holding col; a column on a row boundary starts the later row.
  int RowOf(LineIndex line, TextPos col);
  // The x of col within its row.
  std::int64_t X(LineIndex line, TextPos col);
  // The column nearest x within the row.
  TextPos ColumnAt(LineIndex line, int row, std::int64_t x);
  // Without wrapping: the width of the whole line.
  std::int64_t Width(LineIndex line) { return X(line, store_.PieceLength(line)); }
  // The width when at most budget more bytes need measuring; otherwise measures that much of the
  // line, keeps it, and returns -1.
  std::int64_t WidthWithin(LineIndex line, TextPos budget);
  // The bytes WidthWithin still has to measure for the line's whole width.
  TextPos Unmeasured(LineIndex line);

 private:
  struct Cached {
    std::vector<std::int64_t> marks{0};  // x at every kStep-th column, without wrapping
    std::vector<TextPos> rows{0};        // row starts, with wrapping
    bool rowsComplete = false;
  };
  Cached* Find(LineIndex line, bool create);
  // The line's rows laid out until there are at least rows of them and one starts past col, or to
  // the end of the line.
  Cached& RowsTo(LineIndex line, std::size_t rows, TextPos col);
  Cached& Rows(LineIndex line);
  std::int64_t Scan(LineIndex line, TextPos from, TextPos to, std::int64_t x) const;
  TextPos NextRowStart(LineIndex line, TextPos start) const;

  const TextStore& store_;
  const TextMetrics* metrics_ = nullptr;
  std::int64_t wrap_ = 0;
  std::unordered_map<LineIndex, Cached> cache_;
};

}  // namespace kestal
