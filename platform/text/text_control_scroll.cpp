// The text control's view of its rows: the scroll bars, the line and row at the top, walking rows
// up and down (wrapped lines have several), and where a position stands in the viewport.
#include <QScrollBar>
#include <algorithm>

#include "platform/text/line_geometry.h"
#include "platform/text/qt_int.h"
#include "platform/text/text_control.h"
#include "platform/text/width_cache.h"

namespace kestal {
namespace {

// Must equal the margin the painting code uses, since the positions worked out here are where the
// text is drawn.
constexpr int kMargin = 2;

}  // namespace

// At least one row even in a view lower than a line, so that paging still moves and visible - 1 is
// not negative.
int TextControl::VisibleRows() const {
  return std::max(1, viewport()->height() / metrics_.lineHeight);
}

void TextControl::UpdateScrollBars() {
  QScrollBar* v = verticalScrollBar();
  const LineIndex pieces = store_->PieceCount();
  const int visible = VisibleRows();
  // The text may have become shorter since the top was set, and the lines asked about below must
  // exist.
  if (topLine_ > pieces - 1) {
    topLine_ = pieces - 1;
    topRow_ = 0;
  }
  // Wrapped, a few lines may still fill more rows than the view holds: the bar then counts rows,
  // so that it reaches into a long line. With more lines than the view holds it counts lines.
  std::int64_t rows = 0;
  std::int64_t topIndex = 0;
  rowBar_ = false;
  if (wrap_ && pieces <= visible) {
    if (!geometry_->HasRow(topLine_, topRow_)) topRow_ = geometry_->RowCount(topLine_) - 1;
    for (LineIndex line = 0; line < pieces; ++line) {
      if (line == topLine_) topIndex = rows + topRow_;
      rows += geometry_->EstimatedRowCount(line);
    }
    // The counts are estimates, so the sum can fall short of the row at the top; the range must
    // still reach that row.
    rows = std::max(rows, topIndex + 1);
    rowBar_ = rows > visible || topIndex > 0;
  }
  // Setting the range or the value calls scrollContentsBy, which would take the bar's value for a
  // move by the user and overwrite the top line and row.
  movingBar_ = true;
  v->setPageStep(visible);
  if (rowBar_) {
    v->setRange(0, static_cast<int>(std::min<std::int64_t>(rows - 1, INT_MAX)));
    v->setValue(static_cast<int>(std::min<std::int64_t>(topIndex, INT_MAX)));
  } else {
    const bool needed = pieces > visible || topLine_ > 0;
    // The range ends at the last line and not a view's height before it, so the last line can be
    // scrolled to the top.
    v->setRange(0, needed ? static_cast<int>(std::min<LineIndex>(pieces - 1, INT_MAX)) : 0);
    v->setValue(Int(topLine_));
  }
  movingBar_ = false;
  QScrollBar* h = horizontalScrollBar();
  if (wrap_) {
    h->setRange(0, 0);
    return;
  }
  const std::int64_t room = viewport()->width() - 2 * kMargin - 1;
  h->setPageStep(std::max(1, viewport()->width()));
  h->setSingleStep(std::max(1, metrics_.advance['x'] * 2));
  // The range grows in quarter pages, so that typing at the end of the widest line does not
  // change (and repaint) the scroll bar at every key.
  const std::int64_t quantum = std::max<std::int64_t>(room / 4, 1);
  const std::int64_t over = widths_->Widest() - room;
  // Rounded up to whole quanta: with a room of 400 the quantum is 100, and 130 pixels too many
  // give a range of 200.
  const std::int64_t range = over <= 0 ? 0 : (over + quantum - 1) / quantum * quantum;
  h->setRange(0, static_cast<int>(std::min<std::int64_t>(range, INT_MAX)));
}

LineIndex TextControl::TopLine() const {
  return topLine_;
}

void TextControl::SetTop(LineIndex line, int row) {
  topLine_ = std::clamp<LineIndex>(line, 0, store_->PieceCount() - 1);
  // A row the line does not have becomes its last row, and a negative one its first.
  topRow_ = geometry_->HasRow(topLine_, std::max(row, 0)) ? std::max(row, 0)
                                                          : geometry_->RowCount(topLine_) - 1;
  UpdateScrollBars();
  viewport()->update();
}

void TextControl::LineScroll(std::int64_t lines) {
  SetTop(TopLine() + lines, 0);
}

std::pair<LineIndex, int> TextControl::WalkRows(LineIndex line, int row, std::int64_t rows) {
  const LineIndex last = store_->PieceCount() - 1;
  // Without wrapping a line is one row, so any distance is a single addition; the wrapped case
  // below goes step by step and costs more the farther it goes.
  if (!wrap_) return {std::clamp<LineIndex>(line + rows, 0, last), 0};
  for (; rows > 0; --rows) {
    if (geometry_->HasRow(line, row + 1)) {
      ++row;
    } else if (line < last) {
      ++line;
      row = 0;
    } else {
      break;
    }
  }
  for (; rows < 0; ++rows) {
    if (row > 0) {
      --row;
    } else if (line > 0) {
      --line;
      row = geometry_->RowCount(line) - 1;
    } else {
      break;
    }
  }
  return {line, row};
}

int TextControl::RowsFromTop(LineIndex line, int row, int limit) {
  const LineIndex top = TopLine();
  if (line < top || (line == top && row < topRow_)) return -1;
  if (!wrap_) return static_cast<int>(std::min<LineIndex>(line - top, limit + 1));
  // Each line has at least one row, so more than limit lines away is also more than limit rows
  // away, and the walk can be spared.
  if (line - top > limit) return limit + 1;
  int rows = 0;
  LineIndex l = top;
  int r = topRow_;
  // Gives up as soon as rows passes limit, which leaves exactly limit + 1 as the answer for
  // anything farther.
  while ((l != line || r != row) && rows <= limit) {
    std::tie(l, r) = WalkRows(l, r, 1);
    ++rows;
  }
  return rows;
}

void TextControl::ScrollRows(int rows) {
  const auto [line, row] = WalkRows(TopLine(), topRow_, rows);
  SetTop(line, row);
}

void TextControl::EnsureCaretVisible() {
  const Place place = PlaceOf(caret_);
  const int row = geometry_->RowOf(place.line, place.col);
  const int visible = VisibleRows();
  const int below = RowsFromTop(place.line, row, visible);
  if (below < 0) {
    SetTop(place.line, row);
  } else if (below >= visible) {
    // Puts the caret's row last among the whole rows in view: with 20 visible, the top becomes the
    // row 19 above it.
    const auto [line, r] = WalkRows(place.line, row, -(visible - 1));
    SetTop(line, r);
  }
  if (wrap_) return;
  QScrollBar* h = horizontalScrollBar();
  const std::int64_t x = geometry_->X(place.line, place.col);
  const std::int64_t room = viewport()->width() - 2 * kMargin - 1;
  // Going out on the left, the caret is put a third of the way into the view, and on the right two
  // thirds, so that the next few keys need no scrolling. With a room of 600 and x at 1000, the
  // value becomes 600 and the caret stands 400 in.
  if (x < h->value()) {
    h->setValue(Int(std::max<std::int64_t>(x - room / 3, 0)));
  } else if (x > h->value() + room) {
    // setValue cuts its argument to the range, so the range is widened first when the caret lies
    // beyond it.
    if (x - room / 3 * 2 > h->maximum()) h->setMaximum(Int(x));
    h->setValue(Int(x - room / 3 * 2));
  }
}

TextPos TextControl::PositionAt(QPoint point) {
  if (StoreWorking()) return caret_;
  // Integer division rounds towards zero, which would put a point just above the view in the first
  // row. With a line height of 16, y = -1 gives -1 here, so dragging above the top scrolls up.
  const int rowsDown =
      point.y() >= 0 ? point.y() / metrics_.lineHeight : -((-point.y()) / metrics_.lineHeight + 1);
  const auto [line, row] = WalkRows(TopLine(), topRow_, rowsDown);
  const std::int64_t x = point.x() - kMargin + (wrap_ ? 0 : horizontalScrollBar()->value());
  return PosOf({line, geometry_->ColumnAt(line, row, x)});
}

QRect TextControl::PosRect(TextPos pos) {
  if (StoreWorking()) return {};
  const Place place = PlaceOf(pos);
  const int row = geometry_->RowOf(place.line, place.col);
  const int visible = VisibleRows();
  // The limit goes beyond the whole rows in view, so a row only partly shown at the bottom still
  // has a rectangle.
  const int below = RowsFromTop(place.line, row, visible + 1);
  if (below < 0 || below > visible + 1) return {};
  const std::int64_t x =
      kMargin + geometry_->X(place.line, place.col) - (wrap_ ? 0 : horizontalScrollBar()->value());
  std::string byte;
  store_->ReadPiece(place.line, place.col, 1, byte);
  // At a line's end there is no byte to measure, and one pixel stands for its width.
  const int w = byte.empty() ? 1 : metrics_.advance[static_cast<unsigned char>(byte[0])];
  // Bounded before the cast, because x in a very long line can exceed an int.
  return QRect(static_cast<int>(std::clamp<std::int64_t>(x, -1, INT_MAX / 2)),
               below * metrics_.lineHeight, std::max(w, 1), metrics_.lineHeight);
}

QRect TextControl::CaretRect() {
  QRect rect = PosRect(caret_);
  if (!rect.isNull()) rect.setWidth(1);
  return rect;
}

// Only a move of the bar by the user lands here with movingBar_ unset.
void TextControl::scrollContentsBy(int, int dy) {
  if (dy != 0 && !movingBar_) {
    const int value = verticalScrollBar()->value();
    if (rowBar_) {
      const LineIndex last = store_->PieceCount() - 1;
      LineIndex line = 0;
      std::int64_t row = value;
      for (std::int64_t count = geometry_->EstimatedRowCount(line); line < last && row >= count;
           count = geometry_->EstimatedRowCount(line)) {
        row -= count;
        ++line;
      }
      topLine_ = line;
      const int wanted = static_cast<int>(std::clamp<std::int64_t>(row, 0, INT_MAX));
      // An estimate may be higher than the real count, so a row that does not exist becomes the
      // line's last one.
      topRow_ = geometry_->HasRow(line, wanted) ? wanted : geometry_->RowCount(line) - 1;
    } else {
      topLine_ = value;
      topRow_ = 0;
    }
  }
  viewport()->update();
}

void TextControl::resizeEvent(QResizeEvent* e) {
  QAbstractScrollArea::resizeEvent(e);
  // Fitting asks the geometry and the store for rows, which must wait while the store works.
  if (!StoreWorking()) FitToViewport();
}

void TextControl::FitToViewport() {
  if (wrap_) {
    const std::int64_t width = std::max(1, viewport()->width() - 2 * kMargin);
    if (width != geometry_->WrapWidth()) {
      geometry_->SetWrapWidth(width);
      // With another width the lines break elsewhere, so the old row number no longer means the
      // same text.
      topRow_ = 0;
    }
  }
  UpdateScrollBars();
}

}  // namespace kestal
