// Characters into the code page's bytes and bytes into the characters drawn for them, apart from
// the text control: what find texts and passwords become, and what is printed.
#include "platform/text/code_page_text.h"

#include <gtest/gtest.h>

#include "tests/platform/text/scoped_code_page.h"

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

// Under another code page the high bytes are that page's letters both ways, through the one-by-one
// path and the block-at-a-time one alike.
TEST(CodePageText, Windows1251TextIsItsBytes) {
  const ScopedCodePage page(1251);
  EXPECT_EQ(TextToBytes(QString::fromUtf8("\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82, "
                                          "\xD0\xBC\xD0\xB8\xD1\x80 \xC3\xA9")),
            "\xCF\xF0\xE8\xE2\xE5\xF2, \xEC\xE8\xF0 ?");
  EXPECT_EQ(BytesToGlyphs("\xC0\x98\xE9"), QString::fromUtf16(u"\u0410\uFFFD\u0439"));
  std::string line = std::string(40, 'p');
  for (int b = 0; b < 256; ++b) {
    if (b != '\r' && b != '\n') line += static_cast<char>(b);
  }
  line += std::string(37, '\xE9') + std::string(21, 'q') + std::string(18, '\xFF');
  SplitText split;
  split.bytes = line + line.substr(5);
  split.starts = {0, line.size(), split.bytes.size()};
  const QString text = SplitToText(split, u"\r\n");
  QString expected;
  for (std::size_t k = 0; k < split.bytes.size(); ++k) {
    if (k == line.size()) expected += QStringLiteral("\r\n");
    expected += QChar(ByteToChar(static_cast<unsigned char>(split.bytes[k])));
  }
  ASSERT_EQ(text, expected);
  EXPECT_EQ(expected[40 + 0xC0 - 2], QChar(0x0410));
  for (qsizetype start = 0; start < 17; ++start) {
    const SplitText back = TextToSplit(text.mid(start));
    EXPECT_EQ(back.bytes, split.bytes.substr(static_cast<std::size_t>(start))) << start;
    EXPECT_EQ(back.starts.size(), 3U) << start;
  }
}

// What other programs get as UTF-8 is what they would get as characters, for every byte of each
// code page, in printable blocks and out of them, across a break.
TEST(CodePageText, CopiedUtf8IsTheCopiedCharacters) {
  std::string line = std::string(40, 'p');
  for (int b = 0; b < 256; ++b) {
    if (b != '\r' && b != '\n') line += static_cast<char>(b);
  }
  line += std::string(37, '~') + "\t" + std::string(18, '\xFF');
  SplitText split;
  split.bytes = line + line.substr(5);
  split.starts = {0, line.size(), split.bytes.size()};
  for (const int number : {1252, 1251, 874}) {
    const ScopedCodePage page(number);
    const TextSnapshot text{SplitText(split)};
    EXPECT_EQ(SnapshotToUtf8(text, "\n"), SnapshotToText(text, u"\n").toUtf8()) << number;
  }
  EXPECT_EQ(SnapshotToUtf8(TextSnapshot(), "\n"), QByteArray());
}

}  // namespace
}  // namespace kestal
