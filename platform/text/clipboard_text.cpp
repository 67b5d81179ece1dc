/*
 * Joins byte pieces into a string with CR LF between them, and cuts a string back into pieces at
 * its breaks. An empty text gives one empty piece, not an empty list.
 */
#include "platform/text/clipboard_text.h"

#include "platform/text/model/code_page.h"

namespace kestal {

QString PiecesToText(const TextPieces& pieces) {
  QString text;
  qsizetype size = 0;
  for (const std::string& piece : pieces) size += static_cast<qsizetype>(piece.size()) + 2;
  text.reserve(size);
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (i > 0) text += QLatin1String("\r\n");
    for (const char c : pieces[i]) text += QChar(ByteToChar(static_cast<unsigned char>(c)));
  }
  return text;
}

TextPieces TextToPieces(const QString& text) {
  TextPieces pieces(1);
  for (qsizetype k = 0; k < text.size(); ++k) {
    const QChar c = text[k];
    if (c == u'\r' || c == u'\n') {
      // CR LF is one break, but LF CR is two, with an empty piece between them.
      if (c == u'\r' && k + 1 < text.size() && text[k + 1] == u'\n') ++k;
      pieces.emplace_back();
      continue;
    }
    char32_t code = c.unicode();
    // A surrogate pair is one character and becomes one byte; an unpaired half is converted by its
    // own number.
    if (c.isHighSurrogate() && k + 1 < text.size() && text[k + 1].isLowSurrogate()) {
      code = QChar::surrogateToUcs4(c, text[++k]);
    }
    pieces.back().push_back(static_cast<char>(CharToByte(code)));
  }
  return pieces;
}

}  // namespace kestal
