// The code page: chosen from the locale, every byte comes back from the character it stands for,
// nothing is drawn invisible, and characters the code page cannot hold become "?".
#include "platform/text/code_page.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>

#include "tests/platform/text/scoped_code_page.h"

namespace kestal {
namespace {

// Checks the choice of page and the conversion separately. The choice runs on variables handed to
// ChooseCodePage through a lookup function, so its table of cases leaves the process environment
// alone; only one test sets a real variable. The conversions go through a current code page shared
// by the whole program, which a ScopedCodePage switches for one block. Tests without such a scope
// expect to find 1252 current, so a test that changes the page must put it back.
constexpr int kPages[] = {874, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258};

// Answers as getenv does: null for a name not in the map, but an empty string for one set to
// nothing, so the cases can tell the two apart. The pointers lead into the map's own strings,
// which outlive the call.
CodePageChoice ChooseFrom(const std::map<std::string, std::string>& variables) {
  return ChooseCodePage([&variables](const char* name) -> const char* {
    const auto it = variables.find(name);
    return it == variables.end() ? nullptr : it->second.c_str();
  });
}

TEST(CodePage, ChosenByTheLocaleLanguage) {
  struct Case {
    std::map<std::string, std::string> variables;
    int number;
  };
  // The language decides, in either letter case, and the encoding after the dot does not:
  // zh_CN.GB18030 still gives 1252. A modifier counts where it changes the script, so sr_RS is
  // 1251 but sr_RS@latin is 1250. LC_ALL=C is a real answer and hides LANG=ru_RU.
  const Case cases[] = {
      {{}, 1252},
      {{{"LANG", "ru_RU.UTF-8"}}, 1251},
      {{{"LANG", "uk_UA"}}, 1251},
      {{{"LANG", "sr_RS"}}, 1251},
      {{{"LANG", "sr_RS@latin"}}, 1250},
      {{{"LANG", "kk_KZ.UTF-8"}}, 1251},
      {{{"LANG", "pl_PL.ISO-8859-2"}}, 1250},
      {{{"LANG", "cs"}}, 1250},
      {{{"LANG", "sq_AL.UTF-8"}}, 1250},
      {{{"LANG", "el_GR.UTF-8"}}, 1253},
      {{{"LANG", "tr_TR.UTF-8"}}, 1254},
      {{{"LANG", "az_AZ"}}, 1254},
      {{{"LANG", "he_IL.UTF-8"}}, 1255},
      {{{"LANG", "fa_IR"}}, 1256},
      {{{"LANG", "ar_EG.UTF-8"}}, 1256},
      {{{"LANG", "lv_LV.UTF-8"}}, 1257},
      {{{"LANG", "vi_VN"}}, 1258},
      {{{"LANG", "th_TH.UTF-8"}}, 874},
      {{{"LANG", "de_DE.UTF-8@euro"}}, 1252},
      {{{"LANG", "ja_JP.UTF-8"}}, 1252},
      {{{"LANG", "zh_CN.GB18030"}}, 1252},
      {{{"LANG", "ko_KR.UTF-8"}}, 1252},
      {{{"LANG", "C"}}, 1252},
      {{{"LANG", "C.UTF-8"}}, 1252},
      {{{"LANG", "POSIX"}}, 1252},
      {{{"LANG", "RU_ru"}}, 1251},
      // LC_ALL, then LC_CTYPE, then LANG; an empty one counts as unset.
      {{{"LC_ALL", "el_GR.UTF-8"}, {"LC_CTYPE", "ru_RU.UTF-8"}, {"LANG", "pl_PL"}}, 1253},
      {{{"LC_ALL", ""}, {"LC_CTYPE", "ru_RU.UTF-8"}, {"LANG", "pl_PL"}}, 1251},
      {{{"LC_CTYPE", ""}, {"LANG", "pl_PL"}}, 1250},
      {{{"LC_ALL", "C"}, {"LANG", "ru_RU.UTF-8"}}, 1252},
      {{{"LC_MESSAGES", "ru_RU.UTF-8"}}, 1252},
      // The editor's own variable overrides the locale.
      {{{"KESTAL_CODE_PAGE", "1251"}, {"LC_ALL", "pl_PL"}}, 1251},
      {{{"KESTAL_CODE_PAGE", "cp1253"}}, 1253},
      {{{"KESTAL_CODE_PAGE", "CP1252"}, {"LANG", "ru_RU"}}, 1252},
      {{{"KESTAL_CODE_PAGE", "874"}}, 874},
      {{{"KESTAL_CODE_PAGE", ""}, {"LANG", "ru_RU"}}, 1251},
  };
  for (const Case& c : cases) {
    const CodePageChoice choice = ChooseFrom(c.variables);
    std::string variables;
    for (const auto& [name, value] : c.variables) variables += name + "=" + value + " ";
    EXPECT_EQ(choice.number, c.number) << variables;
    // A locale that merely falls back to 1252, such as ja_JP, is not reported as unknown.
    EXPECT_EQ(choice.unknown, "") << variables;
  }
}

TEST(CodePage, AnUnknownOverrideIsNamedAndGivesWindows1252) {
  // The whole value has to match: a trailing space or an extra digit makes it unknown. LANG alone
  // would give 1251, so 1252 here shows that a bad override does not fall back to the locale.
  for (const std::string value : {"koi8-r", "1259", "cp", "12510", "1251 ", "utf-8", "-1251"}) {
    const CodePageChoice choice = ChooseFrom({{"KESTAL_CODE_PAGE", value}, {"LANG", "ru_RU"}});
    EXPECT_EQ(choice.number, 1252) << value;
    EXPECT_EQ(choice.unknown, value);
  }
  ASSERT_EQ(setenv("KESTAL_CODE_PAGE", "latin9", 1), 0);
  std::ostringstream errors;
  UseEnvironmentCodePage(errors);
  // Removed before the checks, so that no later test inherits the variable.
  unsetenv("KESTAL_CODE_PAGE");
  EXPECT_NE(errors.str().find("KESTAL_CODE_PAGE=latin9"), std::string::npos) << errors.str();
  EXPECT_EQ(CurrentCodePage().number, 1252);
  EXPECT_FALSE(UseCodePage(1259));
  EXPECT_EQ(CurrentCodePage().number, 1252);
}

// Every code page: each byte is one character of its own, given back by that character, and none
// is drawn invisible.
TEST(CodePage, EveryByteComesBackFromItsCharacter) {
  for (const int number : kPages) {
    const ScopedCodePage page(number);
    ASSERT_EQ(CurrentCodePage().number, number);
    EXPECT_TRUE(CurrentCodePage().converted) << number;
    // Fresh for each page, since different pages share characters.
    std::set<char16_t> seen;
    for (int b = 0; b < 256; ++b) {
      const auto byte = static_cast<unsigned char>(b);
      EXPECT_EQ(CharToByte(ByteToChar(byte)), byte) << number << " byte " << b;
      EXPECT_TRUE(seen.insert(ByteToChar(byte)).second) << number << " byte " << b;
      const char16_t glyph = ByteGlyph(byte);
      // Tab is drawn as itself, and its value lies below 0x20.
      if (b != '\t') {
        EXPECT_FALSE(glyph < 0x20 || (glyph >= 0x7F && glyph < 0xA0))
            << number << " invisible: " << b;
      }
      if (b >= 0x20 && b < 0x7F) {
        EXPECT_EQ(ByteToChar(byte), b) << number;
      }
    }
  }
}

// Windows-1252 is drawn exactly as the editor always drew it, whatever the converter says of the
// five bytes it leaves undefined.
TEST(CodePage, Windows1252IsTheEditorsOwn) {
  // Indexed by byte minus 0x80, so byte 0x80 gives 0x20AC. The undefined bytes 0x81, 0x8D, 0x8F,
  // 0x90 and 0x9D hold their own value.
  constexpr char16_t kHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                  0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
  ASSERT_EQ(CurrentCodePage().number, 1252);
  EXPECT_TRUE(CurrentCodePage().latin1High);
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<unsigned char>(b);
    char16_t c = byte;
    // Control bytes become control pictures, 0x0A giving 0x240A. DEL needs its own line because
    // its picture is 0x2421, not 0x2400 plus the byte.
    if (b < 0x20 && b != '\t') c = static_cast<char16_t>(0x2400 + b);
    if (b == 0x7F) c = 0x2421;
    if (b >= 0x80 && b < 0xA0) c = kHigh[b - 0x80];
    EXPECT_EQ(ByteToChar(byte), c) << b;
    // Character and glyph part only at the undefined bytes: 0x81 is character U+0081, which leads
    // back to it, but is drawn as U+FFFD, which several bytes share.
    EXPECT_EQ(ByteGlyph(byte), c >= 0x80 && c < 0xA0 ? u'\uFFFD' : c) << b;
  }
}

TEST(CodePage, CharactersMapAsTheyShould) {
  struct Case {
    int number;
    // Wide enough for U+1F600, which would take two char16_t.
    char32_t c;
    unsigned char byte;
  };
  // A control byte is reached from the character itself and from its picture: U+0001 and U+2401
  // both give 0x01. A character with an undefined byte's value gives that byte, as U+0081 does,
  // but U+0080 becomes "?" because byte 0x80 is the euro sign.
  const Case cases[] = {
      {1252, U'A', 'A'},       {1252, U'\t', '\t'},        {1252, U'\x01', 0x01},
      {1252, U'\u2401', 0x01}, {1252, U'\u2409', '\t'},    {1252, U'\u240D', 0x0D},
      {1252, U'\u2421', 0x7F}, {1252, U'\u20AC', 0x80},    {1252, U'\u0178', 0x9F},
      {1252, U'\u00E9', 0xE9}, {1252, U'\u0081', 0x81},    {1252, U'\u0080', '?'},
      {1252, U'\u4E2D', '?'},  {1252, U'\U0001F600', '?'}, {1252, U'\u0416', '?'},
      {1251, U'\u0416', 0xC6}, {1251, U'\u044F', 0xFF},    {1251, U'\u0401', 0xA8},
      {1251, U'\u20AC', 0x88}, {1251, U'\u0098', 0x98},    {1251, U'\u00E9', '?'},
      {1251, U'\u2401', 0x01}, {1251, U'z', 'z'},          {1250, U'\u0141', 0xA3},
      {1253, U'\u03A9', 0xD9}, {1253, U'\u00D2', 0xD2},    {1255, U'\u05D0', 0xE0},
      {1256, U'\u067E', 0x81}, {1258, U'\u0300', 0xCC},    {1258, U'\u1EA0', '?'},
      {874, U'\u0E01', 0xA1},  {874, U'\u00A1', '?'},
  };
  for (const Case& c : cases) {
    const ScopedCodePage page(c.number);
    EXPECT_EQ(CharToByte(c.c), c.byte) << c.number << " " << static_cast<int>(c.c);
  }
  const ScopedCodePage page(1251);
  EXPECT_EQ(ByteToChar(0x0A), u'\u240A');
  EXPECT_EQ(ByteToChar(0xC0), u'\u0410');
  EXPECT_EQ(ByteGlyph(0x98), u'\uFFFD');
  EXPECT_FALSE(CurrentCodePage().latin1High);
}

}  // namespace
}  // namespace kestal
