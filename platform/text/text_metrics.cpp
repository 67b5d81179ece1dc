#include "platform/text/text_metrics.h"

#include <QFontMetrics>
#include <QString>

#include "platform/text/model/code_page.h"

namespace kestal {

TextMetrics TextMetrics::For(const QFont& font) {
  TextMetrics m;
  QFont exact = font;
  exact.setKerning(false);
  const QFontMetrics metrics(exact);
  m.raw = QRawFont::fromFont(exact);
  for (int b = 0; b < 256; ++b) {
    const QChar c(ByteGlyph(static_cast<unsigned char>(b)));
    m.advance[b] = b == '\t' ? 0 : metrics.horizontalAdvance(c);
    const QList<quint32> glyphs = m.raw.glyphIndexesForString(QString(c));
    m.glyph[b] = glyphs.isEmpty() ? 0 : glyphs.front();
  }
  m.tabWidth = std::max(1, 8 * metrics.averageCharWidth());
  m.lineHeight = std::max(1, metrics.height());
  m.ascent = metrics.ascent();
  return m;
}

QFont DefaultTextFont() {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(13);
  return font;
}

}  // namespace kestal
