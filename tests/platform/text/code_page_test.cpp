// The code page: every byte comes back from the character it stands for, nothing is drawn
// invisible, and characters the code page cannot hold become "?".
#include "platform/text/model/code_page.h"

#include <gtest/gtest.h>

namespace kestal {
namespace {

TEST(CodePage, EveryByteComesBackFromItsCharacter) {
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<unsigned char>(b);
    EXPECT_EQ(CharToByte(ByteToChar(byte)), byte) << b;
    const char16_t glyph = ByteGlyph(byte);
    if (b != '\t') {
      EXPECT_FALSE(glyph < 0x20 || (glyph >= 0x7F && glyph < 0xA0)) << "invisible: " << b;
    }
  }
}

TEST(CodePage, CharactersMapAsTheyShould) {
  struct Case {
    char32_t c;
    unsigned char byte;
  };
  const Case cases[] = {
      {U'A', 'A'},          {U'\t', '\t'},     {U'\x01', 0x01},   {U'\u2401', 0x01},
      {U'\u240D', 0x0D},    {U'\u2421', 0x7F}, {U'\u20AC', 0x80}, {U'\u0178', 0x9F},
      {U'\u00E9', 0xE9},    {U'\u0081', 0x81}, {U'\u0080', '?'},  {U'\u4E2D', '?'},
      {U'\U0001F600', '?'},
  };
  for (const Case& c : cases) EXPECT_EQ(CharToByte(c.c), c.byte) << static_cast<int>(c.c);
  EXPECT_EQ(ByteToChar(0x0A), u'\u240A');
  EXPECT_EQ(ByteToChar(0x80), u'\u20AC');
  EXPECT_EQ(ByteGlyph(0x81), u'\uFFFD');
}

}  // namespace
}  // namespace kestal
