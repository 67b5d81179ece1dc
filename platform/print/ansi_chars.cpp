// Printed bytes through the documents' code page.
#include "platform/print/ansi_chars.h"

#include "platform/text/model/code_page.h"

namespace kestal {

QString AnsiToText(std::string_view bytes) {
  QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
  QChar* out = text.data();
  for (const char c : bytes) *out++ = QChar(ByteGlyph(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace kestal
