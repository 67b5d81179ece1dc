// The documents' code-page bytes and Qt's strings, both ways: what the editor shows, prints,
// copies and reads aloud for its bytes, and the bytes that typed, pasted or dropped characters
// become, "?" for a character the code page cannot hold.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <string>
#include <string_view>

#include "core/document/text_store.h"

namespace kestal {

// The characters drawn for the bytes (ByteGlyph), one per byte.
QString BytesToGlyphs(std::string_view bytes);
// The characters of length positions at pos, read straight from the store in one pass, each
// break as CR LF (one character per position).
QString RangeToText(const TextStore& store, TextPos pos, TextPos length);
// The characters of a text cut at its breaks, with lineBreak between the pieces.
QString SplitToText(const SplitText& text, std::u16string_view lineBreak);
QString SnapshotToText(const TextSnapshot& text, std::u16string_view lineBreak);
// The same characters as UTF-8, straight from the bytes.
QByteArray SnapshotToUtf8(const TextSnapshot& text, std::string_view lineBreak);

// One byte per character; CR and LF stay bytes like any other.
std::string TextToBytes(const QString& text);
// The bytes cut at the breaks: CR LF, LF and CR each become a break.
SplitText TextToSplit(const QString& text);

}  // namespace kestal
