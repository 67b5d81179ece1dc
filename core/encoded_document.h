// The encoded document format: an ordinary text whose first line starts with an eight-byte header
// (marker and password key) and whose every byte is raised by ShiftAmount. It hides a text from a
// glance; the key is stored in the file, so it keeps no secret.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "core/line_list.h"

namespace kestal {

using Key = std::array<unsigned char, 5>;

// Only BEL (0x07) and LF (0x0A) are raised onto a break byte by 3. LF never stands in a line read
// from a file, but a BEL does (a batch file's beep): raised to LF, it becomes a line break once the
// encoded text is saved and read again. Any shift lands some byte on CR or LF; the stored files
// fix this one. MakeKey keeps both out of the header.
inline constexpr unsigned char ShiftAmount = 3;
// NUL pads a short password: no typed password holds it, and raised it becomes 0x03, no break.
inline constexpr unsigned char FillerByte = 0x00;
inline constexpr std::array<unsigned char, 3> EncodedMarker = {0xA5, 0x6F, 0x64};
inline constexpr std::size_t HeaderLength = 8;

// True when line 0 begins with the three marker bytes as raised.
bool IsEncoded(const LineList& lines);
// The first five bytes of the password, padded with FillerByte; a BEL or LF among them counts as
// "?", so the header stays in line 0.
Key MakeKey(std::string_view password);
// The key held in the header, lowered; none when line 0 is too short to hold one, so such a
// document is refused as having a wrong password.
std::optional<Key> StoredKey(const LineList& lines);
void EncodeDocument(LineList& lines, const Key& key);
// Removes the header and lowers every byte; only after the typed key matched StoredKey.
void DecodeDocument(LineList& lines);

}  // namespace kestal
