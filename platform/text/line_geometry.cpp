/*
 * Turns columns of a line into x positions and back, and splits lines into rows at the wrap width.
 * A cached line keeps marks for the unwrapped case and row starts for the wrapped one; X and
 * RowsTo extend them on demand, and the other queries build on those two. The cache is keyed by
 * line index, so a change of the text has to reach Changed before the next query. Metrics must be
 * set before anything is measured, as metrics_ starts out null.
 */
#include "platform/text/line_geometry.h"

#include <algorithm>

namespace kestal {
namespace {

// Lines up to this long are measured from their start each time.
constexpr TextPos kStep = 512;
constexpr std::size_t kMaxCached = 512;
// Lines up to this long are laid out whole when their rows are counted.
constexpr TextPos kLaidOutWhole = 64 << 10;

}  // namespace

void LineGeometry::SetMetrics(const TextMetrics* metrics) {
  metrics_ = metrics;
  cache_.clear();
}

void LineGeometry::SetWrapWidth(std::int64_t width) {
  wrap_ = std::max<std::int64_t>(width, 0);
  cache_.clear();
}

void LineGeometry::Changed(const TextChange& change) {
  std::unordered_map<LineIndex, Cached> kept;
  const LineIndex shift = change.inserted - change.removed;
  const bool sameLine = change.removed == 1 && change.inserted == 1;
  // The store has changed already, but the start of the first touched line has not moved. A byte
  // map over one line reports that start as pos, so col is 0 and just the first mark and row
  // survive.
  const TextPos col = sameLine ? change.pos - store_.LineOffset(change.first) : 0;
  for (auto& [line, cached] : cache_) {
    if (line < change.first) {
      kept.emplace(line, std::move(cached));
    } else if (line >= change.first + change.removed) {
      kept.emplace(line + shift, std::move(cached));
    } else if (sameLine) {
      // Everything before the edit stays where it was; a wrapped word may move up one row.
      cached.marks.resize(std::min<std::size_t>(cached.marks.size(), col / kStep + 1));
      // The row holding col goes as well, since its first word may now fit on the row before. With
      // rows 0, 80, 160, 240 and col 170, row points at 240 and 0, 80 remain. The first start, 0,
      // is kept in any case.
      const auto row = std::upper_bound(cached.rows.begin(), cached.rows.end(), col);
      cached.rows.erase(std::max(cached.rows.begin() + 1, row - 1), cached.rows.end());
      cached.rowsComplete = false;
      kept.emplace(line, std::move(cached));
    }
  }
  cache_ = std::move(kept);
}

LineGeometry::Cached* LineGeometry::Find(LineIndex line, bool create) {
  const auto it = cache_.find(line);
  if (it != cache_.end()) return &it->second;
  if (!create) return nullptr;
  // Only a line not yet cached gets this far, so a nested call for the same line keeps its
  // caller's reference valid, while references to other lines end here.
  if (cache_.size() >= kMaxCached) cache_.clear();
  return &cache_[line];
}

std::int64_t LineGeometry::Scan(LineIndex line, TextPos from, TextPos to, std::int64_t x) const {
  store_.ForEachSlice(line, from, to - from,
                      [&](std::string_view s) { x = metrics_->Measure(s, x); });
  return x;
}

// The row's bytes are read a growing chunk at a time, so that a row of a long line of many slices
// looks only at the slices it lies in.
TextPos LineGeometry::NextRowStart(LineIndex line, TextPos start) const {
  const TextMetrics& m = *metrics_;
  const TextPos length = store_.PieceLength(line);
  TextPos col = start;
  TextPos afterSpace = -1;
  TextPos next = length;
  std::int64_t x = 0;
  bool done = false;
  for (TextPos from = start, chunk = 1024; !done && from < length; from += chunk, chunk *= 2) {
    store_.ForEachSlice(line, from, std::min(chunk, length - from), [&](std::string_view s) {
      for (std::size_t k = 0; k < s.size() && !done; ++k, ++col) {
        const auto b = static_cast<unsigned char>(s[k]);
        const std::int64_t w = m.Advance(b, x);
        // A space may hang over the edge, and col > start gives each row at least one byte,
        // without which RowsTo would not move on. At 8 columns of width 1, "hello world" breaks at
        // 6, after the space; eleven letters without one break at 8.
        if (b != ' ' && x + w > wrap_ && col > start) {
          next = afterSpace > start ? afterSpace : col;
          done = true;
          return;
        }
        x += w;
        if (b == ' ') afterSpace = col + 1;
      }
    });
  }
  return next;
}

LineGeometry::Cached& LineGeometry::RowsTo(LineIndex line, std::size_t rows, TextPos col) {
  Cached& cached = *Find(line, true);
  if (wrap_ == 0) cached.rowsComplete = true;
  const TextPos length = store_.PieceLength(line);
  // Callers after a number of rows pass -1 as col, which leaves the second test false. Rows passes
  // the line's length, which no row start reaches, so it runs to the end.
  while (!cached.rowsComplete && (cached.rows.size() < rows || cached.rows.back() <= col)) {
    const TextPos next = NextRowStart(line, cached.rows.back());
    if (next >= length) {
      cached.rowsComplete = true;
    } else {
      cached.rows.push_back(next);
    }
  }
  return cached;
}

LineGeometry::Cached& LineGeometry::Rows(LineIndex line) {
  return RowsTo(line, 0, store_.PieceLength(line));
}

int LineGeometry::RowCount(LineIndex line) {
  if (wrap_ == 0) return 1;
  return static_cast<int>(Rows(line).rows.size());
}

bool LineGeometry::HasRow(LineIndex line, int row) {
  if (row <= 0) return row == 0;
  if (wrap_ == 0) return false;
  return RowsTo(line, static_cast<std::size_t>(row) + 1, -1).rows.size() >
         static_cast<std::size_t>(row);
}

std::int64_t LineGeometry::EstimatedRowCount(LineIndex line) {
  if (wrap_ == 0) return 1;
  const TextPos length = store_.PieceLength(line);
  if (length <= kLaidOutWhole) return RowCount(line);
  const Cached& cached = *Find(line, true);
  const auto known = static_cast<std::int64_t>(cached.rows.size());
  if (cached.rowsComplete) return known;
  const std::int64_t rest = (length - cached.rows.back()) * metrics_->averageWidth;
  // The last known row is part of rest, hence the -1. Three rows with 100000 bytes after the last
  // start, average width 8 and wrap 800 give 3 + 1000 - 1 = 1002.
  return known + std::max<std::int64_t>(rest / std::max<std::int64_t>(wrap_, 1), 1) - 1;
}

TextPos LineGeometry::RowStart(LineIndex line, int row) {
  if (wrap_ == 0 || row <= 0) return 0;
  const std::vector<TextPos>& rows = RowsTo(line, static_cast<std::size_t>(row) + 1, -1).rows;
  return rows[std::min<std::size_t>(static_cast<std::size_t>(row), rows.size() - 1)];
}

TextPos LineGeometry::RowEnd(LineIndex line, int row) {
  if (wrap_ > 0) {
    const std::vector<TextPos>& rows = RowsTo(line, static_cast<std::size_t>(row) + 2, -1).rows;
    if (static_cast<std::size_t>(row) + 1 < rows.size())
      return rows[static_cast<std::size_t>(row) + 1];
  }
  return store_.PieceLength(line);
}

int LineGeometry::RowOf(LineIndex line, TextPos col) {
  if (wrap_ == 0) return 0;
  const std::vector<TextPos>& rows = RowsTo(line, 1, col).rows;
  return static_cast<int>(std::upper_bound(rows.begin(), rows.end(), col) - rows.begin()) - 1;
}

std::int64_t LineGeometry::X(LineIndex line, TextPos col) {
  col = std::clamp<TextPos>(col, 0, store_.PieceLength(line));
  if (wrap_ > 0) return Scan(line, RowStart(line, RowOf(line, col)), col, 0);
  if (col < kStep) return Scan(line, 0, col, 0);
  Cached& cached = *Find(line, true);
  const auto want = static_cast<std::size_t>(col / kStep);
  // Each mark is measured from the one before. For col 1300 marks 1 and 2 are set, at 512 and
  // 1024, and the last 276 bytes are scanned below without being kept.
  while (cached.marks.size() <= want) {
    const auto k = static_cast<TextPos>(cached.marks.size());
    cached.marks.push_back(Scan(line, (k - 1) * kStep, k * kStep, cached.marks.back()));
  }
  return Scan(line, static_cast<TextPos>(want) * kStep, col, cached.marks[want]);
}

std::int64_t LineGeometry::WidthWithin(LineIndex line, TextPos budget) {
  const TextPos length = store_.PieceLength(line);
  if (length < kStep) return Width(line);
  const Cached& cached = *Find(line, true);
  const auto known = static_cast<TextPos>(cached.marks.size() - 1) * kStep;
  if (length - known <= budget) return Width(line);
  // X keeps whole steps only, so budget has to be at least kStep for a call to leave a new mark.
  X(line, known + budget);
  return -1;
}

TextPos LineGeometry::Unmeasured(LineIndex line) {
  const TextPos length = store_.PieceLength(line);
  if (length < kStep) return length;
  const Cached* cached = Find(line, false);
  if (cached == nullptr) return length;
  return std::max<TextPos>(length - static_cast<TextPos>(cached->marks.size() - 1) * kStep, 0);
}

TextPos LineGeometry::ColumnAt(LineIndex line, int row, std::int64_t x) {
  const TextMetrics& m = *metrics_;
  TextPos col = RowStart(line, row);
  const TextPos end = RowEnd(line, row);
  std::int64_t at = 0;
  if (wrap_ == 0 && end > kStep) {
    // Jump to the last mark left of x, building marks as far as needed.
    Cached& cached = *Find(line, true);
    while (cached.marks.back() < x && static_cast<TextPos>(cached.marks.size()) * kStep <= end) {
      X(line, static_cast<TextPos>(cached.marks.size()) * kStep);
    }
    const auto it = std::upper_bound(cached.marks.begin(), cached.marks.end(), x);
    const auto k = static_cast<TextPos>(std::max<std::ptrdiff_t>(it - cached.marks.begin() - 1, 0));
    col = k * kStep;
    at = cached.marks[static_cast<std::size_t>(k)];
  }
  bool done = false;
  TextPos found = end;
  // A row that wraps ends before the break position; its last column is the one before it.
  const TextPos last = end < store_.PieceLength(line) ? std::max(col, end - 1) : end;
  store_.ForEachSlice(line, col, last - col, [&](std::string_view s) {
    for (std::size_t k = 0; k < s.size() && !done; ++k, ++col) {
      const std::int64_t w = m.Advance(static_cast<unsigned char>(s[k]), at);
      // The nearer edge of the byte wins: with at 10 and w 7, x 13 still gives this column and x
      // 14 the next.
      if (x < at + w / 2 + w % 2) {
        found = col;
        done = true;
        return;
      }
      at += w;
    }
  });
  return done ? found : last;
}

}  // namespace kestal
