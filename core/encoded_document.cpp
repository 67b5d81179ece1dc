// Encoding and decoding: the header goes in or out through Put, the bytes of all lines are
// shifted in one MapBytes pass.
#include "core/encoded_document.h"

#include <algorithm>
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
  for (std::size_t i = 0; i < n; ++i) key[i] = At(password, i);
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
  std::string first(EncodedMarker.begin(), EncodedMarker.end());
  first.append(key.begin(), key.end());
  std::string scratch;
  first += lines.View(0, scratch);
  lines.Put(0, first);
  lines.MapBytes(0, lines.Count(), kRaise);
}

void DecodeDocument(LineList& lines) {
  std::string scratch;
  const std::string_view first = lines.View(0, scratch);
  const std::string rest(first.substr(std::min(first.size(), HeaderLength)));
  lines.Put(0, rest);
  lines.MapBytes(0, lines.Count(), kLower);
}

}  // namespace kestal
