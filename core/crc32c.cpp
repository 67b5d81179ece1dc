/*
 * Computes the checksum eight bytes per step, then the last zero to seven singly, by processor
 * instruction where the running x86-64 machine has it and otherwise by tables built at compile
 * time. Both ways work on an inverted register: the public functions invert crc going in and the
 * result coming out, so a returned value can be passed back to continue over the next bytes.
 */
#include "core/crc32c.h"

#include <array>
#include <cstring>

#if defined(__x86_64__)
#include <nmmintrin.h>
#endif

namespace kestal {
namespace {

// Eight tables, so that eight bytes are taken per step.
using Tables = std::array<std::array<std::uint32_t, 256>, 8>;

constexpr Tables MakeTables() {
  Tables t{};
  for (std::uint32_t b = 0; b < 256; ++b) {
    std::uint32_t c = b;
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ ((c & 1) ? 0x82f63b78u : 0);
    t[0][b] = c;
  }
  // t[k][b] carries byte b past k zero bytes. It needs t[0] complete: t[0][1] is 0xf26b8303, so
  // t[1][1] looks up t[0][3].
  for (std::uint32_t b = 0; b < 256; ++b) {
    for (int k = 1; k < 8; ++k) t[k][b] = (t[k - 1][b] >> 8) ^ t[0][t[k - 1][b] & 0xff];
  }
  return t;
}

constexpr Tables kTables = MakeTables();

std::uint32_t Software(std::string_view bytes, std::uint32_t crc) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  std::size_t n = bytes.size();
  for (; n >= 8; p += 8, n -= 8) {
    // Shifts make p[0] the low byte on any byte order. It has seven bytes after it in the step,
    // hence table 7 below.
    const std::uint32_t low = crc ^ (std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 |
                                     std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24);
    crc = kTables[7][low & 0xff] ^ kTables[6][(low >> 8) & 0xff] ^ kTables[5][(low >> 16) & 0xff] ^
          kTables[4][low >> 24] ^ kTables[3][p[4]] ^ kTables[2][p[5]] ^ kTables[1][p[6]] ^
          kTables[0][p[7]];
  }
  for (; n > 0; ++p, --n) crc = (crc >> 8) ^ kTables[0][(crc ^ *p) & 0xff];
  return crc;
}

#if defined(__x86_64__)
// The processor's own CRC-32C instruction, several times the tables' speed: a journal of a large
// text is checked at about the disk's speed.
__attribute__((target("sse4.2"))) std::uint32_t Hardware(std::string_view bytes,
                                                         std::uint32_t crc) {
  const char* p = bytes.data();
  std::size_t n = bytes.size();
  std::uint64_t wide = crc;
  for (; n >= 8; p += 8, n -= 8) {
    std::uint64_t word;
    // Copied because p may be unaligned.
    std::memcpy(&word, p, 8);
    wide = _mm_crc32_u64(wide, word);
  }
  crc = static_cast<std::uint32_t>(wide);
  for (; n > 0; ++p, --n) crc = _mm_crc32_u8(crc, static_cast<unsigned char>(*p));
  return crc;
}

bool HasHardware() {
  // The processor is asked once; later calls reuse the answer.
  static const bool has = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("sse4.2") != 0;
  }();
  return has;
}
#endif

}  // namespace

std::uint32_t Crc32c(std::string_view bytes, std::uint32_t crc) {
#if defined(__x86_64__)
  if (HasHardware()) return ~Hardware(bytes, ~crc);
#endif
  return ~Software(bytes, ~crc);
}

std::uint32_t Crc32cByTables(std::string_view bytes, std::uint32_t crc) {
  return ~Software(bytes, ~crc);
}

}  // namespace kestal
