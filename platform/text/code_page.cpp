#include "platform/text/code_page.h"

#include <iconv.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <string_view>

namespace kestal {
namespace {

constexpr char16_t kControlPictures = 0x2400;
constexpr char16_t kDeletePicture = 0x2421;
constexpr char16_t kReplacement = 0xFFFD;
// Where an undefined byte's own number is another byte's character.
constexpr char16_t kPrivateUse = 0xF700;

struct LanguagePage {
  std::string_view language;
  int number;
};

constexpr LanguagePage kLanguagePages[] = {
    {"cs", 1250}, {"hu", 1250}, {"pl", 1250}, {"ro", 1250}, {"sk", 1250}, {"sl", 1250},
    {"hr", 1250}, {"bs", 1250}, {"sq", 1250}, {"ru", 1251}, {"uk", 1251}, {"be", 1251},
    {"bg", 1251}, {"mk", 1251}, {"sr", 1251}, {"kk", 1251}, {"el", 1253}, {"tr", 1254},
    {"az", 1254}, {"he", 1255}, {"ar", 1256}, {"fa", 1256}, {"et", 1257}, {"lv", 1257},
    {"lt", 1257}, {"vi", 1258}, {"th", 874},
};

constexpr int kKnownPages[] = {874, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258};

// ASCII only: the C library's tolower follows a locale, and a Turkish one has no "i" for "I".
std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// The code page number an override names: "1251", "cp1251" or "CP1251"; 0 for anything else.
int OverrideNumber(std::string_view text) {
  std::string value = Lower(text);
  if (value.starts_with("cp")) value.erase(0, 2);
  if (value.empty() || value.size() > 5 ||
      !std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return 0;
  }
  const int number = std::atoi(value.c_str());
  return IsKnownCodePage(number) ? number : 0;
}

// The code page of a locale's text, language[_territory][.codeset][@modifier].
int LocaleNumber(std::string_view locale) {
  const std::string language = Lower(locale.substr(0, locale.find_first_of("_.@")));
  const std::size_t at = locale.find('@');
  const std::string modifier = at == std::string_view::npos
                                   ? ""
                                   : Lower(locale.substr(at + 1, locale.find('.', at) - at - 1));
  // Serbian in Latin letters is a Central European text.
  if (language == "sr" && modifier == "latin") return 1250;
  for (const LanguagePage& page : kLanguagePages) {
    if (page.language == language) return page.number;
  }
  return 1252;
}

// The character glibc's converter gives for one byte alone; 0 when the code page leaves the byte
// undefined. Each byte is read on its own, so no converter joins it to a neighbour.
char16_t Decode(iconv_t converter, unsigned char byte) {
  iconv(converter, nullptr, nullptr, nullptr, nullptr);
  char in = static_cast<char>(byte);
  char out[8];
  char* inAt = &in;
  char* outAt = out;
  std::size_t inLeft = 1;
  std::size_t outLeft = sizeof out;
  if (iconv(converter, &inAt, &inLeft, &outAt, &outLeft) == static_cast<std::size_t>(-1) ||
      iconv(converter, nullptr, nullptr, &outAt, &outLeft) == static_cast<std::size_t>(-1) ||
      outAt - out != 2) {
    return 0;
  }
  const auto c = static_cast<char16_t>(static_cast<unsigned char>(out[0]) |
                                       static_cast<unsigned char>(out[1]) << 8);
  // A C1 control, or an ASCII character for a high byte, is no character of the code page.
  return c < 0xA0 ? 0 : c;
}

std::unique_ptr<CodePage> Build(int number) {
  auto page = std::make_unique<CodePage>();
  page->number = number;
  std::array<char16_t, 256> defined{};
  const std::string name = "CP" + std::to_string(number);
  if (const iconv_t converter = iconv_open("UTF-16LE", name.c_str());
      reinterpret_cast<std::intptr_t>(converter) != -1) {
    for (int b = 0x80; b < 256; ++b) {
      defined[static_cast<std::size_t>(b)] = Decode(converter, static_cast<unsigned char>(b));
    }
    iconv_close(converter);
    page->converted = true;
  }
  page->bytes.fill('?');
  for (int b = 0; b < 0x80; ++b) {
    const auto byte = static_cast<unsigned char>(b);
    char16_t c = byte;
    if (byte < 0x20 && byte != '\t') c = static_cast<char16_t>(kControlPictures + byte);
    if (byte == 0x7F) c = kDeletePicture;
    page->chars[byte] = c;
    page->glyphs[byte] = c;
    page->bytes[byte] = byte;
    page->bytes[c] = byte;
  }
  // The picture of TAB gives a TAB too, though a TAB is drawn as itself.
  page->bytes[kControlPictures + '\t'] = '\t';
  for (int b = 0x80; b < 256; ++b) {
    const auto byte = static_cast<unsigned char>(b);
    if (const char16_t c = defined[byte]) {
      page->chars[byte] = c;
      page->glyphs[byte] = c;
      page->bytes[c] = byte;
    }
  }
  for (int b = 0x80; b < 256; ++b) {
    const auto byte = static_cast<unsigned char>(b);
    if (defined[byte]) continue;
    const bool taken = page->bytes[byte] != '?';
    const auto c = static_cast<char16_t>(taken ? kPrivateUse + byte : byte);
    page->chars[byte] = c;
    page->glyphs[byte] = kReplacement;
    page->bytes[c] = byte;
  }
  page->latin1High = true;
  for (int b = 0xA0; b < 256; ++b)
    page->latin1High &= page->chars[static_cast<std::size_t>(b)] == b;
  return page;
}

std::atomic<const CodePage*> current{nullptr};

// Every code page built so far: built once, kept for the whole run, since converted text may be
// in flight on other threads.
const CodePage* Built(int number) {
  static std::mutex mutex;
  static std::map<int, std::unique_ptr<CodePage>> pages;
  const std::lock_guard lock(mutex);
  std::unique_ptr<CodePage>& page = pages[number];
  if (!page) page = Build(number);
  return page.get();
}

}  // namespace

bool IsKnownCodePage(int number) {
  return std::find(std::begin(kKnownPages), std::end(kKnownPages), number) != std::end(kKnownPages);
}

CodePageChoice ChooseCodePage(const EnvironmentLookup& environment) {
  CodePageChoice choice;
  if (const char* value = environment("KESTAL_CODE_PAGE"); value && *value) {
    choice.number = OverrideNumber(value);
    if (choice.number == 0) {
      choice.number = 1252;
      choice.unknown = value;
    }
    return choice;
  }
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    if (const char* value = environment(name); value && *value) {
      choice.number = LocaleNumber(value);
      break;
    }
  }
  return choice;
}

bool UseCodePage(int number) {
  if (!IsKnownCodePage(number)) return false;
  current.store(Built(number), std::memory_order_release);
  return true;
}

void UseEnvironmentCodePage(std::ostream& errors) {
  const CodePageChoice choice = ChooseCodePage([](const char* name) { return std::getenv(name); });
  if (!choice.unknown.empty()) {
    errors << "kestal-notepad: KESTAL_CODE_PAGE=" << choice.unknown
           << ": no such code page; using 1252\n";
  }
  UseCodePage(choice.number);
  if (!CurrentCodePage().converted) {
    errors << "kestal-notepad: the C library cannot convert code page " << choice.number
           << "; bytes past 0x7F are shown as undefined\n";
  }
}

const CodePage& CurrentCodePage() {
  const CodePage* page = current.load(std::memory_order_acquire);
  if (!page) {
    static const CodePage* const fallback = Built(1252);
    page = fallback;
  }
  return *page;
}

char16_t ByteToChar(unsigned char byte) {
  return CurrentCodePage().chars[byte];
}

char16_t ByteGlyph(unsigned char byte) {
  return CurrentCodePage().glyphs[byte];
}

unsigned char CharToByte(char32_t c) {
  return c < 0x10000 ? CurrentCodePage().bytes[c] : '?';
}

}  // namespace kestal
