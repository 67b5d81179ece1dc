// Painting the text control: only the rows in view, and of a long row only the part in view.
#include <QGlyphRun>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include "platform/text/line_geometry.h"
#include "platform/text/model/code_page.h"
#include "platform/text/text_control.h"

namespace kestal {
namespace {

constexpr int kMargin = 2;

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
    painter.drawGlyphRun(QPointF(0, 0), glyphs);
  }
  if (!run.fallbackAt.isEmpty()) painter.setFont(metrics.font);
  for (qsizetype k = 0; k < run.fallbackAt.size(); ++k) {
    painter.drawText(run.fallbackAt[k], QString(run.fallbackText[k]));
  }
}

}  // namespace

void TextControl::paintEvent(QPaintEvent* e) {
  QPainter painter(viewport());
  const QPalette& pal = palette();
  const int width = viewport()->width();
  const int lineHeight = metrics_.lineHeight;
  const std::int64_t scrollX = wrap_ ? 0 : horizontalScrollBar()->value();
  const bool showSelection = hasFocus() && SelLength() > 0;
  const TextPos selStart = SelStart();
  const TextPos selEnd = selStart + SelLength();
  const int firstRow = e->rect().top() / lineHeight;
  const int lastRow = e->rect().bottom() / lineHeight;

  auto [line, row] = WalkRows(TopLine(), topRow_, firstRow);
  if (RowsFromTop(line, row, firstRow) != firstRow) return;
  Run normal, selected;
  for (int screenRow = firstRow; screenRow <= lastRow; ++screenRow) {
    const int y = screenRow * lineHeight;
    const TextPos length = store_->PieceLength(line);
    const TextPos rowStart = geometry_->RowStart(line, row);
    const TextPos rowEnd = geometry_->RowEnd(line, row);
    const TextPos offset = store_->LineOffset(line);
    TextPos col = rowStart;
    std::int64_t x = 0;
    if (!wrap_ && scrollX > 0) {
      col = std::max<TextPos>(geometry_->ColumnAt(line, 0, scrollX) - 1, 0);
      x = geometry_->X(line, col);
    }
    const TextPos a = showSelection ? std::clamp(selStart - offset, rowStart, rowEnd) : 0;
    const TextPos b = showSelection ? std::clamp(selEnd - offset, rowStart, rowEnd) : 0;
    if (a < b) {
      const std::int64_t xa = geometry_->X(line, a);
      const std::int64_t xb =
          b == rowEnd && rowEnd < length && wrap_ ? width : geometry_->X(line, b);
      painter.fillRect(QRectF(kMargin + xa - scrollX, y, xb - xa, lineHeight),
                       pal.color(QPalette::Highlight));
    }
    if (showSelection && rowEnd == length && selStart <= offset + length &&
        selEnd > offset + length) {
      const std::int64_t xe = geometry_->X(line, length);
      painter.fillRect(QRectF(kMargin + xe - scrollX, y, metrics_.advance[' '], lineHeight),
                       pal.color(QPalette::Highlight));
    }
    normal.Clear();
    selected.Clear();
    const qreal baseline = y + metrics_.ascent;
    bool done = false;
    store_->ForEachSlice(line, col, rowEnd - col, [&](std::string_view s) {
      for (std::size_t k = 0; k < s.size() && !done; ++k, ++col) {
        const auto byte = static_cast<unsigned char>(s[k]);
        const std::int64_t screenX = kMargin + x - scrollX;
        if (screenX > width) {
          done = true;
          return;
        }
        Run& run = col >= a && col < b ? selected : normal;
        const QPointF at(static_cast<qreal>(screenX), baseline);
        if (metrics_.fallback[byte]) {
          run.AddFallback(QChar(ByteGlyph(byte)), at);
        } else if (byte != '\t') {
          run.Add(metrics_.glyph[byte], at);
        }
        x += metrics_.Advance(byte, x);
      }
    });
    Draw(painter, metrics_, normal, pal.color(QPalette::Text));
    Draw(painter, metrics_, selected, pal.color(QPalette::HighlightedText));
    const auto next = WalkRows(line, row, 1);
    if (next == std::pair{line, row}) break;
    std::tie(line, row) = next;
  }
  if (hasFocus() && caretShown_ && SelLength() == 0) {
    const QRect caret = CaretRect();
    if (!caret.isNull()) painter.fillRect(caret, pal.color(QPalette::Text));
  }
}

}  // namespace kestal
