/*
 * Asks Qt about a font once, byte by byte, so that text can later be measured from tables alone.
 * For fills the tables; Measure sums them eight bytes at a time and turns to Advance where a TAB
 * makes the width depend on x.
 */
#include "platform/text/text_metrics.h"

#include <QFontMetrics>
#include <QString>
#include <cstring>

#include "platform/text/code_page.h"

namespace kestal {

TextMetrics TextMetrics::For(const QFont& font) {
  TextMetrics m;
  QFont exact = font;
  // Kerning would make an advance depend on its neighbour, and the sums would be wrong.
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
    m.marked[b] = b == '\t' ? kTabMark : m.advance[b];
  }
  // At least 1, since Advance divides by tabWidth.
  m.averageWidth = std::max(1, metrics.averageCharWidth());
  m.tabWidth = 8 * m.averageWidth;
  m.lineHeight = std::max(1, metrics.height());
  m.ascent = metrics.ascent();
  return m;
}

std::int64_t TextMetrics::Measure(std::string_view bytes, std::int64_t x) const {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const unsigned char* const end = p + bytes.size();
  // Eight bytes at a time from one load, in two independent sums; a block holding a TAB is redone
  // byte by byte. (Written this way the compiler does not turn the lookups into slow vector code.)
  while (end - p >= 8) {
    std::uint64_t v;
    // Copied because p may be unaligned; byte order does not matter to a sum.
    std::memcpy(&v, p, sizeof v);
    const std::int64_t low = marked[v & 0xFF] + marked[(v >> 8) & 0xFF] + marked[(v >> 16) & 0xFF] +
                             marked[(v >> 24) & 0xFF];
    const std::int64_t high = marked[(v >> 32) & 0xFF] + marked[(v >> 40) & 0xFF] +
                              marked[(v >> 48) & 0xFF] + marked[v >> 56];
    // Eight int advances stay within about 2^34, while one TAB adds 2^48.
    if (low + high < kTabMark / 2) {
      x += low + high;
      p += 8;
      continue;
    }
    // With tabWidth 64, a TAB at x = 70 adds 58, reaching 128.
    for (const unsigned char* const block = p + 8; p < block; ++p) x += Advance(*p, x);
  }
  for (; p < end; ++p) x += Advance(*p, x);
  return x;
}

QFont DefaultTextFont() {
  QFont font(QStringLiteral("DejaVu Sans"));
  // Guides Qt's substitute when the named family is not installed.
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(13);
  return font;
}

}  // namespace kestal
