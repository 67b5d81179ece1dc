#include "platform/text/code_page_text.h"

#include <algorithm>
#include <array>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/text/code_page.h"

namespace kestal {
namespace {

// Bytes below 0x20 and from 0x7F to 0x9F may stand for characters of other numbers (the control
// pictures, the code page's letters), and so may the bytes from 0xA0 on but in Windows-1252;
// every other byte is its own character, so a block without them is only widened.
char16_t* Widen(std::string_view bytes, char16_t* out) {
  const CodePage& page = CurrentCodePage();
  const std::array<char16_t, 256>& chars = page.chars;
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  std::size_t k = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i below = _mm_set1_epi8(0x1F);
  const __m128i c1Start = _mm_set1_epi8(0x7F);
  const __m128i c1Span = _mm_set1_epi8(0x20);
  for (; k + 16 <= n; k += 16, out += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k));
    const __m128i low = _mm_cmpeq_epi8(_mm_min_epu8(v, below), v);
    const __m128i c1 = _mm_sub_epi8(v, c1Start);
    const __m128i inC1 = _mm_cmpeq_epi8(_mm_min_epu8(c1, c1Span), c1);
    const int high = page.latin1High ? 0 : _mm_movemask_epi8(v);
    if ((_mm_movemask_epi8(_mm_or_si128(low, inC1)) | high) == 0) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(v, zero));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), _mm_unpackhi_epi8(v, zero));
    } else {
      for (std::size_t j = 0; j < 16; ++j) out[j] = chars[p[k + j]];
    }
  }
#endif
  for (; k < n; ++k) *out++ = chars[p[k]];
  return out;
}

// Copies the characters from p[k] on that are their own bytes, sixteen at a time, and stops at
// the first block that holds any other; k moves past what was copied.
char* NarrowOwnBytes(const char16_t* p, qsizetype n, qsizetype& k, char* out, bool latin1High) {
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i c1Start = _mm_set1_epi8(static_cast<char>(0x80));
  const __m128i c1Last = _mm_set1_epi8(0x1F);
  for (; k + 16 <= n; k += 16, out += 16) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k + 8));
    // Characters past 0xFF have a high byte.
    const __m128i high = _mm_or_si128(_mm_srli_epi16(a, 8), _mm_srli_epi16(b, 8));
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(high, zero)) != 0xFFFF) break;
    const __m128i bytes = _mm_packus_epi16(a, b);
    const __m128i c1 = _mm_sub_epi8(bytes, c1Start);
    const __m128i other =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf)),
                     _mm_cmpeq_epi8(_mm_min_epu8(c1, c1Last), c1));
    if (_mm_movemask_epi8(other) != 0 || (!latin1High && _mm_movemask_epi8(bytes) != 0)) break;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), bytes);
  }
#else
  static_cast<void>(p);
  static_cast<void>(n);
  static_cast<void>(k);
  static_cast<void>(latin1High);
#endif
  return out;
}

// The UTF-8 of each byte's character (ByteToChar): at most three bytes, as they are all of the
// Basic Multilingual Plane.
struct Utf8Table {
  std::array<std::array<char, 3>, 256> bytes{};
  std::array<unsigned char, 256> length{};
};

Utf8Table MakeUtf8Table() {
  Utf8Table table;
  const std::array<char16_t, 256>& chars = CurrentCodePage().chars;
  for (std::size_t b = 0; b < 256; ++b) {
    const char16_t c = chars[b];
    std::array<char, 3>& out = table.bytes[b];
    if (c < 0x80) {
      out[0] = static_cast<char>(c);
      table.length[b] = 1;
    } else if (c < 0x800) {
      out[0] = static_cast<char>(0xC0 | (c >> 6));
      out[1] = static_cast<char>(0x80 | (c & 0x3F));
      table.length[b] = 2;
    } else {
      out[0] = static_cast<char>(0xE0 | (c >> 12));
      out[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out[2] = static_cast<char>(0x80 | (c & 0x3F));
      table.length[b] = 3;
    }
  }
  return table;
}

// The UTF-8 of bytes, written at out unless it is null; returns how long it is. The printable
// ASCII bytes are their own UTF-8, sixteen at a time.
std::size_t ToUtf8(std::string_view bytes, const Utf8Table& table, char* out) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  std::size_t length = 0;
  std::size_t k = 0;
#if defined(__SSE2__)
  const __m128i space = _mm_set1_epi8(0x1F);
  const __m128i del = _mm_set1_epi8(0x7F);
  for (; k + 16 <= n; k += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k));
    const __m128i printable = _mm_and_si128(_mm_cmpgt_epi8(v, space), _mm_cmplt_epi8(v, del));
    if (_mm_movemask_epi8(printable) == 0xFFFF) {
      if (out) _mm_storeu_si128(reinterpret_cast<__m128i*>(out + length), v);
      length += 16;
      continue;
    }
    for (std::size_t j = k; j < k + 16; ++j) {
      if (out) std::copy_n(table.bytes[p[j]].data(), table.length[p[j]], out + length);
      length += table.length[p[j]];
    }
  }
#endif
  for (; k < n; ++k) {
    if (out) std::copy_n(table.bytes[p[k]].data(), table.length[p[k]], out + length);
    length += table.length[p[k]];
  }
  return length;
}

}  // namespace

QString BytesToGlyphs(std::string_view bytes) {
  QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
  QChar* out = text.data();
  for (const char c : bytes) *out++ = QChar(ByteGlyph(static_cast<unsigned char>(c)));
  return text;
}

QString RangeToText(const TextStore& store, TextPos pos, TextPos length) {
  // A range edge inside a break takes the break whole: at most two characters more than length.
  const TextPos most = std::clamp<TextPos>(length, 0, store.Length()) + 2;
  QString text(static_cast<qsizetype>(most), Qt::Uninitialized);
  char16_t* const begin = reinterpret_cast<char16_t*>(text.data());
  char16_t* out = begin;
  store.ForEachInRange(
      pos, length, [&out](std::string_view bytes) { out = Widen(bytes, out); },
      [&out] {
        *out++ = u'\r';
        *out++ = u'\n';
      });
  text.resize(out - begin);
  return text;
}

QString SplitToText(const SplitText& text, std::u16string_view lineBreak) {
  const std::size_t pieces = text.starts.size() - 1;
  QString out(static_cast<qsizetype>(text.bytes.size() + (pieces - 1) * lineBreak.size()),
              Qt::Uninitialized);
  char16_t* at = reinterpret_cast<char16_t*>(out.data());
  const std::string_view bytes = text.bytes;
  for (std::size_t k = 0; k < pieces; ++k) {
    if (k > 0) at = std::copy(lineBreak.begin(), lineBreak.end(), at);
    at = Widen(bytes.substr(text.starts[k], text.starts[k + 1] - text.starts[k]), at);
  }
  return out;
}

QString SnapshotToText(const TextSnapshot& text, std::u16string_view lineBreak) {
  QString out(static_cast<qsizetype>(text.ByteCount() + (text.PieceCount() - 1) * lineBreak.size()),
              Qt::Uninitialized);
  char16_t* at = reinterpret_cast<char16_t*>(out.data());
  text.ForEach([&at](std::string_view bytes) { at = Widen(bytes, at); },
               [&at, lineBreak] { at = std::copy(lineBreak.begin(), lineBreak.end(), at); });
  return out;
}

QByteArray SnapshotToUtf8(const TextSnapshot& text, std::string_view lineBreak) {
  const Utf8Table table = MakeUtf8Table();
  std::size_t length = 0;
  text.ForEach([&](std::string_view bytes) { length += ToUtf8(bytes, table, nullptr); },
               [&] { length += lineBreak.size(); });
  QByteArray out(static_cast<qsizetype>(length), Qt::Uninitialized);
  char* at = out.data();
  text.ForEach([&](std::string_view bytes) { at += ToUtf8(bytes, table, at); },
               [&] { at = std::copy(lineBreak.begin(), lineBreak.end(), at); });
  return out;
}

std::string TextToBytes(const QString& text) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(text.size()));
  for (const char32_t c : text.toUcs4()) bytes += static_cast<char>(CharToByte(c));
  return bytes;
}

SplitText TextToSplit(const QString& text) {
  SplitText split;
  split.starts.assign(1, 0);
  const auto* const p = reinterpret_cast<const char16_t*>(text.constData());
  const qsizetype n = text.size();
  split.bytes.resize(static_cast<std::size_t>(n));
  char* const begin = split.bytes.data();
  char* out = begin;
  const CodePage& page = CurrentCodePage();
  const bool latin1High = page.latin1High;
  const std::array<unsigned char, 0x10000>& bytes = page.bytes;
  qsizetype k = 0;
  while (k < n) {
    out = NarrowOwnBytes(p, n, k, out, latin1High);
    // The block that stopped the fast copy goes one character at a time.
    for (const qsizetype stop = std::min<qsizetype>(n, k + 16); k < stop;) {
      const char16_t c = p[k++];
      if (c == u'\r' || c == u'\n') {
        if (c == u'\r' && k < n && p[k] == u'\n') ++k;
        split.starts.push_back(static_cast<std::uint64_t>(out - begin));
        continue;
      }
      if (QChar::isHighSurrogate(c) && k < n && QChar::isLowSurrogate(p[k])) {
        *out++ = static_cast<char>(CharToByte(QChar::surrogateToUcs4(c, p[k++])));
        continue;
      }
      *out++ = static_cast<char>(bytes[c]);
    }
  }
  split.bytes.resize(static_cast<std::size_t>(out - begin));
  split.starts.push_back(split.bytes.size());
  return split;
}

}  // namespace kestal
