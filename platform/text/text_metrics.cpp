#include "platform/text/text_metrics.h"

#include <QFontMetrics>
#include <QString>
#include <cstring>

#include "platform/text/model/code_page.h"

namespace kestal {

TextMetrics TextMetrics::For(const QFont& font) {
  TextMetrics m;
  QFont exact = font;
  exact.setKerning(false);
  const QFontMetrics metrics(exact);
  m.raw = QRawFont::fromFont(exact);
  m.font = exact;
  for (int b = 0; b < 256; ++b) {
    const QChar c(ByteGlyph(static_cast<unsigned char>(b)));
    m.advance[b] = b == '\t' ? 0 : metrics.horizontalAdvance(c);
    const QList<quint32> glyphs = m.raw.glyphIndexesForString(QString(c));
    m.glyph[b] = glyphs.isEmpty() ? 0 : glyphs.front();
    m.fallback[b] = b != '\t' && !m.raw.supportsCharacter(c);
  }
  m.averageWidth = std::max(1, metrics.averageCharWidth());
  m.tabWidth = 8 * m.averageWidth;
  m.lineHeight = std::max(1, metrics.height());
  m.ascent = metrics.ascent();
  return m;
}

std::int64_t TextMetrics::Measure(std::string_view bytes, std::int64_t x) const {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const unsigned char* const end = p + bytes.size();
  while (p < end) {
    const auto* tab = static_cast<const unsigned char*>(std::memchr(p, '\t', end - p));
    const unsigned char* const stop = tab ? tab : end;
    // Four sums side by side: the additions do not wait on each other.
    std::int64_t sums[4] = {0, 0, 0, 0};
    for (; p + 4 <= stop; p += 4) {
      sums[0] += advance[p[0]];
      sums[1] += advance[p[1]];
      sums[2] += advance[p[2]];
      sums[3] += advance[p[3]];
    }
    for (; p < stop; ++p) sums[0] += advance[*p];
    x += sums[0] + sums[1] + sums[2] + sums[3];
    if (!tab) break;
    x = (x / tabWidth + 1) * tabWidth;
    p = tab + 1;
  }
  return x;
}

QFont DefaultTextFont() {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(13);
  return font;
}

}  // namespace kestal
