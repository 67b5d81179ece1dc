// The single-byte code page: the character shown and copied for each byte, and the byte a typed or
// pasted character becomes, so that what is seen is what is saved.
#pragma once

namespace kestal {

// The character a byte stands for: Windows-1252 for the printable bytes, the control pictures for
// control bytes other than TAB (a CR or LF held inside a line included).
char16_t ByteToChar(unsigned char byte);

// The character drawn for a byte: ByteToChar, except for the five bytes Windows-1252 leaves
// undefined, which stand for invisible C1 controls and are drawn as a replacement mark.
char16_t ByteGlyph(unsigned char byte);

// The byte for a character; "?" for a character the code page cannot hold. The C0 controls and
// their pictures both give the control byte; CR and LF are left to the caller (they are breaks).
unsigned char CharToByte(char32_t c);

}  // namespace kestal
