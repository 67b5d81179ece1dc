// The single-byte code page: the character shown and copied for each byte, and the byte a typed or
// pasted character becomes, so that what is seen is what is saved. One code page serves the whole
// run: the locale's, chosen once at start, Windows-1252 until then.
#pragma once

#include <array>
#include <functional>
#include <ostream>
#include <string>

namespace kestal {

struct CodePage {
  int number = 1252;
  std::array<char16_t, 256> chars{};   // ByteToChar
  std::array<char16_t, 256> glyphs{};  // ByteGlyph
  // The byte for each character of the Basic Multilingual Plane.
  std::array<unsigned char, 0x10000> bytes{};
  // Every byte from 0xA0 to 0xFF stands for the character of its own number (Windows-1252).
  bool latin1High = false;
  // The C library's converter knew the code page; without it every byte past 0x7F is undefined.
  bool converted = false;
};

// The code page a language is written in, by the locale's text (LC_ALL, then LC_CTYPE, then LANG,
// the first that is set and not empty): "ru_RU.UTF-8" gives 1251; C, POSIX and the languages of
// no single-byte code page give 1252. KESTAL_CODE_PAGE ("1251", "cp1251", "CP1251") overrides
// it; a value that names no code page is handed back in unknown and 1252 is chosen.
struct CodePageChoice {
  int number = 1252;
  std::string unknown;
};
using EnvironmentLookup = std::function<const char*(const char* name)>;
CodePageChoice ChooseCodePage(const EnvironmentLookup& environment);

// Whether number is a code page the editor can use.
bool IsKnownCodePage(int number);

// Makes number the code page of every conversion from now on; false, and nothing changes, when it
// is not a known one. Call it before any thread converts text.
bool UseCodePage(int number);

// The code page of the process environment; an unknown override, or a code page the C library
// cannot convert, is named on errors.
void UseEnvironmentCodePage(std::ostream& errors);

const CodePage& CurrentCodePage();

// The character a byte stands for: the code page's character for the printable bytes, the
// control pictures for control bytes other than TAB (a CR or LF held inside a line included). A
// byte the code page leaves undefined stands for the character of its own number.
char16_t ByteToChar(unsigned char byte);

// The character drawn for a byte: ByteToChar, except for the bytes the code page leaves
// undefined, which are drawn as a replacement mark.
char16_t ByteGlyph(unsigned char byte);

// The byte for a character; "?" for a character the code page cannot hold. The C0 controls and
// their pictures both give the control byte; CR and LF are left to the caller (they are breaks).
unsigned char CharToByte(char32_t c);

}  // namespace kestal
