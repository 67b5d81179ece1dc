/*
 * Converts text by whole code points, so a surrogate pair yields one byte, not two.
 */
#include "platform/ansi_text.h"

#include "platform/text/model/code_page.h"

namespace kestal {

std::string ToAnsi(const QString& text) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(text.size()));
  for (const char32_t c : text.toUcs4()) bytes += static_cast<char>(CharToByte(c));
  return bytes;
}

}  // namespace kestal
