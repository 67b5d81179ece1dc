// Characters into the code page's bytes and bytes into the characters drawn for them, apart from
// the text control: what find texts and passwords become, and what is printed.
#include "platform/text/code_page_text.h"

#include <gtest/gtest.h>

namespace kestal {
namespace {

TEST(CodePageText, TypedTextBecomesOneBytePerCharacter) {
  struct Case {
    const char* name;
    QString text;
    std::string bytes;
  };
  const Case cases[] = {
      {"plain", QStringLiteral("abc"), "abc"},
      {"Latin-1 and Windows-1252", QString::fromUtf8("\xC3\xA9\xE2\x82\xAC\xC5\xB8"),
       "\xE9\x80\x9F"},
      {"breaks stay bytes", QStringLiteral("a\r\nb\rc"), "a\r\nb\rc"},
      {"control pictures", QString::fromUtf8("\xE2\x90\x81\xE2\x90\xA1"), "\x01\x7F"},
      {"outside the code page", QString::fromUtf8("\xE4\xB8\xAD!"), "?!"},
      {"a surrogate pair is one character", QString::fromUtf8("\xF0\x9F\x98\x80x"), "?x"},
      {"a lone surrogate", QString(QChar(0xD800)) + u'y', "?y"},
      {"NUL", QString(QChar(0)), std::string(1, '\0')},
  };
  for (const Case& c : cases) EXPECT_EQ(TextToBytes(c.text), c.bytes) << c.name;
}

TEST(CodePageText, PrintedBytesAreTheirGlyphs) {
  const std::string bytes("A\x80\x81\x0A\x7F\xFF\t", 7);
  EXPECT_EQ(BytesToGlyphs(bytes), QString::fromUtf16(u"A\u20AC\uFFFD\u240A\u2421\u00FF\t"));
  EXPECT_EQ(BytesToGlyphs(std::string(1, '\0')), QString(QChar(0x2400)));
}

}  // namespace
}  // namespace kestal
