// Encoding and decoding: the header goes in or out through Splice, so the first line is never
// copied whole, and the bytes of all lines are shifted in one MapBytes pass.
#include "core/encoded_document.h"

#include <string>

namespace kestal {
namespace {

constexpr ByteMap ShiftMap(int by) {
  ByteMap map{};
  for (int b = 0; b < 256; ++b) map[b] = static_cast<unsigned char>((b + by) & 0xFF);
  return map;
}

constexpr ByteMap kRaise = ShiftMap(ShiftAmount);
constexpr ByteMap kLower = ShiftMap(256 - ShiftAmount);

unsigned char At(std::string_view s, std::size_t i) {
  return static_cast<unsigned char>(s[i]);
}

}  // namespace

bool IsEncoded(const LineList& lines) {
  std::string scratch;
  const std::string_view first = lines.View(0, scratch);
  if (first.size() < EncodedMarker.size()) return false;
  for (std::size_t i = 0; i < EncodedMarker.size(); ++i) {
    if (At(first, i) != kRaise[EncodedMarker[i]]) return false;
  }
  return true;
}

Key MakeKey(std::string_view password) {
  Key key;
  key.fill(FillerByte);
  const std::size_t n = std::min(password.size(), key.size());
  for (std::size_t i = 0; i < n; ++i) {
    // Raised onto CR or LF, such a byte would split the header off line 0 once the file is saved.
    const unsigned char raised = kRaise[At(password, i)];
    key[i] = raised == '\r' || raised == '\n' ? '?' : At(password, i);
  }
  return key;
}

std::optional<Key> StoredKey(const LineList& lines) {
  std::string scratch;
  const std::string_view first = lines.View(0, scratch);
  if (first.size() < HeaderLength) return std::nullopt;
  Key key;
  for (std::size_t i = 0; i < key.size(); ++i) key[i] = kLower[At(first, EncodedMarker.size() + i)];
  return key;
}

void EncodeDocument(LineList& lines, const Key& key) {
  static_assert(HeaderLength == EncodedMarker.size() + std::tuple_size_v<Key>);
  std::array<char, HeaderLength> header;
  for (std::size_t i = 0; i < HeaderLength; ++i) {
    const unsigned char b =
        i < EncodedMarker.size() ? EncodedMarker[i] : key[i - EncodedMarker.size()];
    header[i] = static_cast<char>(kRaise[b]);
  }
  lines.MapBytes(0, lines.Count(), kRaise);
  lines.Splice(0, 0, 0, std::string_view(header.data(), header.size()));
}

void DecodeDocument(LineList& lines) {
  lines.Splice(0, 0, HeaderLength, {});
  lines.MapBytes(0, lines.Count(), kLower);
}

}  // namespace kestal
