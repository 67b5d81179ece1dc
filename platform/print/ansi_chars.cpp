// Windows-1252 for the printed bytes. To be replaced by the text control's code page once shared.
#include "platform/print/ansi_chars.h"

#include <array>

namespace kestal {

namespace {

// 0x80 to 0x9F; the five bytes the code page leaves undefined keep their C1 code points.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char16_t AnsiChar(unsigned char b) {
  if (b < 0x20) return static_cast<char16_t>(0x2400 + b);
  if (b == 0x7F) return 0x2421;
  if (b >= 0x80 && b < 0xA0) return kHigh[b - 0x80];
  return b;
}

}  // namespace

QString AnsiToText(std::string_view bytes) {
  QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
  QChar* out = text.data();
  for (const char c : bytes) *out++ = QChar(AnsiChar(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace kestal
