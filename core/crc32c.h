// CRC-32C (the Castagnoli polynomial), as the journal's records are framed with.
#pragma once

#include <cstdint>
#include <string_view>

namespace kestal {

// The CRC of bytes continued from crc (0 for a fresh start).
std::uint32_t Crc32c(std::string_view bytes, std::uint32_t crc = 0);
// The same, always by tables, where the processor's instruction is used otherwise.
std::uint32_t Crc32cByTables(std::string_view bytes, std::uint32_t crc = 0);

}  // namespace kestal
