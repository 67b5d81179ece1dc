// The font as the text control uses it: one advance and one glyph for each of the 256 bytes of
// the code page, so that a line's width is a sum over its bytes and never needs shaping.
#pragma once

#include <QFont>
#include <QRawFont>
#include <array>
#include <cstdint>
#include <string_view>

namespace kestal {

struct TextMetrics {
  std::array<int, 256> advance{};
  // The advances again, TAB marked by kTabMark: eight bytes are summed before looking for a TAB.
  std::array<std::int64_t, 256> marked{};
  static constexpr std::int64_t kTabMark = std::int64_t{1} << 48;
  std::array<quint32, 256> glyph{};
  // Bytes whose character the font itself lacks (the control pictures, in most sans faces): they
  // are drawn as text, so that Qt finds them in another installed font.
  std::array<bool, 256> fallback{};
  QFont font;
  int tabWidth = 64;
  int averageWidth = 8;
  int lineHeight = 16;
  int ascent = 12;
  QRawFont raw;

  static TextMetrics For(const QFont& font);

  // How far byte b moves the pen standing at x (a TAB goes on to the next tab stop).
  std::int64_t Advance(unsigned char b, std::int64_t x) const {
    return b == '\t' ? (x / tabWidth + 1) * tabWidth - x : advance[b];
  }
  // Where the pen standing at x ends after bytes.
  std::int64_t Measure(std::string_view bytes, std::int64_t x) const;
};

// The window font of a document: a sans face 13 pixels high.
QFont DefaultTextFont();

}  // namespace kestal
