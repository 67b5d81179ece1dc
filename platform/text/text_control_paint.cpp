// Painting the text control: only the rows in view, and of a long row only the part in view.
#include <QGlyphRun>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include "platform/text/code_page.h"
#include "platform/text/line_geometry.h"
#include "platform/text/text_control.h"

namespace kestal {
namespace {

// Space between the viewport's left edge and the text. The scrolling code has a constant of the
// same value; if the two differ, the caret and mouse clicks no longer line up with the painted
// characters.
constexpr int kMargin = 2;

// Text of one colour gathered for drawing. Each pair of lists runs in parallel, so entries must be
// added and cleared together.
struct Run {
  QList<quint32> glyphs;
  QList<QPointF> positions;
  QString fallbackText;  // one character per entry of fallbackAt
  QList<QPointF> fallbackAt;
  void Add(quint32 glyph, QPointF at) {
    glyphs.append(glyph);
    positions.append(at);
  }
  void AddFallback(QChar c, QPointF at) {
    fallbackText.append(c);
    fallbackAt.append(at);
  }
  void Clear() {
    glyphs.clear();
    positions.clear();
    fallbackText.clear();
    fallbackAt.clear();
  }
};

void Draw(QPainter& painter, const TextMetrics& metrics, const Run& run, const QColor& color) {
  painter.setPen(color);
  if (!run.glyphs.isEmpty()) {
    QGlyphRun glyphs;
    glyphs.setRawFont(metrics.raw);
    glyphs.setGlyphIndexes(run.glyphs);
    glyphs.setPositions(run.positions);
    // The origin is zero because the gathered positions are already viewport coordinates.
    painter.drawGlyphRun(QPointF(0, 0), glyphs);
  }
  if (!run.fallbackAt.isEmpty()) painter.setFont(metrics.font);
  // Drawn singly, so that each character stands at the place the metrics gave it and not where
  // text layout would put it.
  for (qsizetype k = 0; k < run.fallbackAt.size(); ++k) {
    painter.drawText(run.fallbackAt[k], QString(run.fallbackText[k]));
  }
}

// Paints one row at a time: the selection's background, then the row's bytes in two runs, those
// outside the selection and those in it.
class RowPainter {
 public:
  // Fixed for one paint. The selection is given in document positions, its end not included.
  struct View {
    int width;
    std::int64_t scrollX;  // 0 when wrapping
    bool wrap;
    bool showSelection;
    TextPos selStart;
    TextPos selEnd;
  };

  RowPainter(QPainter& painter, const TextStore& store, LineGeometry& geometry,
             const TextMetrics& metrics, const QPalette& palette, const View& view)
      : painter_(painter),
        store_(store),
        geometry_(geometry),
        metrics_(metrics),
        palette_(palette),
        view_(view) {}

  // A row of a line, and where its top stands in the viewport.
  struct Row {
    LineIndex line;
    int row;
    int y;
  };

  void Paint(const Row& at) {
    const LineIndex line = at.line;
    const int y = at.y;
    const TextPos rowStart = geometry_.RowStart(line, at.row);
    const TextPos rowEnd = geometry_.RowEnd(line, at.row);
    const TextPos offset = store_.LineOffset(line);
    // Cuts the selection down to this row's columns. With the line at 100, a row of columns 20 to
    // 40 and a selection from 110 to 130, a is 20 and b is 30. A row outside the selection gets a
    // equal to b, which matches no column.
    const TextPos a =
        view_.showSelection ? std::clamp(view_.selStart - offset, rowStart, rowEnd) : 0;
    const TextPos b = view_.showSelection ? std::clamp(view_.selEnd - offset, rowStart, rowEnd) : 0;
    // The background has to be filled before the text, which would be covered otherwise.
    PaintSelection(at, rowEnd, {a, b});
    TextPos col = rowStart;
    std::int64_t x = 0;
    if (!view_.wrap && view_.scrollX > 0) {
      // Starts one column early so that a character cut by the left edge is still painted. x is
      // then taken from that same column, for both must describe the same place.
      col = std::max<TextPos>(geometry_.ColumnAt(line, 0, view_.scrollX) - 1, 0);
      x = geometry_.X(line, col);
    }
    normal_.Clear();
    selected_.Clear();
    const qreal baseline = y + metrics_.ascent;
    // Leaving the lambda ends only the current slice, so this flag keeps later slices of the row
    // from painting beyond the right edge.
    bool done = false;
    store_.ForEachSlice(line, col, rowEnd - col, [&](std::string_view s) {
      for (std::size_t k = 0; k < s.size() && !done; ++k, ++col) {
        const auto byte = static_cast<unsigned char>(s[k]);
        const std::int64_t screenX = kMargin + x - view_.scrollX;
        if (screenX > view_.width) {
          done = true;
          return;
        }
        Run& run = col >= a && col < b ? selected_ : normal_;
        const QPointF at(static_cast<qreal>(screenX), baseline);
        if (metrics_.fallback[byte]) {
          run.AddFallback(QChar(ByteGlyph(byte)), at);
        } else if (byte != '\t') {
          run.Add(metrics_.glyph[byte], at);
        }
        // x is measured from the line's start and not from the screen, because the advance is
        // asked for with the place in the line.
        x += metrics_.Advance(byte, x);
      }
    });
    Draw(painter_, metrics_, normal_, palette_.color(QPalette::Text));
    Draw(painter_, metrics_, selected_, palette_.color(QPalette::HighlightedText));
  }

 private:
  struct Columns {
    TextPos from;
    TextPos to;
  };

  // The selected columns of the row, and a space's width after the line's end when the selection
  // goes on past its break.
  void PaintSelection(const Row& at, TextPos rowEnd, Columns selected) {
    const LineIndex line = at.line;
    const int y = at.y;
    const TextPos a = selected.from;
    const TextPos b = selected.to;
    const TextPos length = store_.PieceLength(line);
    const int lineHeight = metrics_.lineHeight;
    if (a < b) {
      const std::int64_t xa = geometry_.X(line, a);
      // Where the selection runs on through the end of a wrapped row, the highlight goes to the
      // right edge of the view instead of stopping at the last character.
      const std::int64_t xb =
          b == rowEnd && rowEnd < length && view_.wrap ? view_.width : geometry_.X(line, b);
      painter_.fillRect(QRectF(static_cast<qreal>(kMargin + xa - view_.scrollX), y,
                               static_cast<qreal>(xb - xa), lineHeight),
                        palette_.color(QPalette::Highlight));
    }
    const TextPos offset = store_.LineOffset(line);
    // Holds only in a line's last row, and only if the selection takes in the break. For a line at
    // 100 of length 5, a selection from 105 to 107 is just the break and still shows; so does a
    // selected empty line.
    if (view_.showSelection && rowEnd == length && view_.selStart <= offset + length &&
        view_.selEnd > offset + length) {
      const std::int64_t xe = geometry_.X(line, length);
      painter_.fillRect(QRectF(static_cast<qreal>(kMargin + xe - view_.scrollX), y,
                               metrics_.advance[' '], lineHeight),
                        palette_.color(QPalette::Highlight));
    }
  }

  QPainter& painter_;
  const TextStore& store_;
  LineGeometry& geometry_;
  const TextMetrics& metrics_;
  const QPalette& palette_;
  const View view_;
  Run normal_;
  Run selected_;
};

}  // namespace

void TextControl::paintEvent(QPaintEvent* e) {
  QPainter painter(viewport());
  // The store must not be read while it works, so the saved picture stands in. The fill covers
  // what the picture does not reach, as after the view has grown.
  if (StoreWorking()) {
    painter.fillRect(e->rect(), palette().base());
    painter.drawPixmap(0, 0, frozenFrame_);
    return;
  }
  const QPalette& pal = palette();
  const TextPos selStart = SelStart();
  RowPainter rows(painter, *store_, *geometry_, metrics_, pal,
                  {viewport()->width(), wrap_ ? 0 : horizontalScrollBar()->value(), wrap_,
                   hasFocus() && SelLength() > 0, selStart, selStart + SelLength()});
  const int lineHeight = metrics_.lineHeight;
  // Only rows touched by the area to repaint are drawn, counted from the top of the view.
  const int firstRow = e->rect().top() / lineHeight;
  const int lastRow = e->rect().bottom() / lineHeight;
  auto [line, row] = WalkRows(TopLine(), topRow_, firstRow);
  // WalkRows stops at the text's last row. If it got less far than asked, the whole area lies
  // below the text and there is nothing to draw.
  if (RowsFromTop(line, row, firstRow) != firstRow) return;
  for (int screenRow = firstRow; screenRow <= lastRow; ++screenRow) {
    rows.Paint({line, row, screenRow * lineHeight});
    const auto next = WalkRows(line, row, 1);
    // Getting the same place back means that this was the last row.
    if (next == std::pair{line, row}) break;
    std::tie(line, row) = next;
  }
  if (hasFocus() && caretShown_ && SelLength() == 0) {
    const QRect caret = CaretRect();
    if (!caret.isNull()) painter.fillRect(caret, pal.color(QPalette::Text));
  }
}

}  // namespace kestal
