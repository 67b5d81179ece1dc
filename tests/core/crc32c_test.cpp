// CRC-32C, as the journal's frames carry it: the check values, and the processor's instruction
// agreeing with the tables wherever a piece starts.
#include "core/crc32c.h"

#include <gtest/gtest.h>

#include <string>

namespace kestal {
namespace {

TEST(Crc32c, MatchesTheCastagnoliCheckValueInPiecesAsWhole) {
  EXPECT_EQ(Crc32c("123456789"), 0xe3069283u);
  EXPECT_EQ(Crc32c("56789", Crc32c("1234")), 0xe3069283u);
  EXPECT_EQ(Crc32c(std::string(32, '\0')), 0x8a9136aau);
  EXPECT_EQ(Crc32c(""), 0u);
  std::string bytes;
  for (int k = 0; k < 1000; ++k) bytes.push_back(static_cast<char>(k * 37));
  for (std::size_t start : {0, 1, 3, 7}) {
    const std::string_view part = std::string_view(bytes).substr(start);
    EXPECT_EQ(Crc32c(part), Crc32cByTables(part)) << start;
  }
}

}  // namespace
}  // namespace kestal
