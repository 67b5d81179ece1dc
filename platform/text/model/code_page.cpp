/*
 * Converts between bytes and characters by range tests and one table of 32 entries, without state.
 * CharToByte gives back each byte that ByteToChar was given, so a change to one range has to be
 * made on both sides.
 */
#include "platform/text/model/code_page.h"

#include <array>

namespace kestal {
namespace {

// Windows-1252 for 0x80 to 0x9F; the undefined bytes keep their C1 control value.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr char16_t kControlPictures = 0x2400;
constexpr char16_t kDeletePicture = 0x2421;
constexpr char16_t kReplacement = 0xFFFD;

}  // namespace

char16_t ByteToChar(unsigned char byte) {
  if (byte == '\t') return u'\t';
  if (byte < 0x20) return static_cast<char16_t>(kControlPictures + byte);
  if (byte == 0x7F) return kDeletePicture;
  if (byte >= 0x80 && byte < 0xA0) return kHigh[byte - 0x80];
  return byte;
}

char16_t ByteGlyph(unsigned char byte) {
  const char16_t c = ByteToChar(byte);
  // After ByteToChar just the undefined bytes are still between 0x80 and 0x9F, so the range finds
  // them without a list.
  return c >= 0x80 && c < 0xA0 ? kReplacement : c;
}

unsigned char CharToByte(char32_t c) {
  if (c < 0x80) return static_cast<unsigned char>(c);
  if (c >= 0xA0 && c <= 0xFF) return static_cast<unsigned char>(c);
  if (c >= kControlPictures && c < kControlPictures + 0x20) {
    return static_cast<unsigned char>(c - kControlPictures);
  }
  if (c == kDeletePicture) return 0x7F;
  // The euro sign, 0x20AC, is entry 0 and gives 0x80.
  for (unsigned b = 0; b < kHigh.size(); ++b) {
    if (kHigh[b] == c) return static_cast<unsigned char>(0x80 + b);
  }
  return '?';
}

}  // namespace kestal
