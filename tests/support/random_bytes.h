// A seeded stream of bytes for the steppers that fuzz targets share with seeded tests.
#pragma once

#include <cstdint>
#include <random>

namespace kestal::testing {

class RandomBytes {
 public:
  explicit RandomBytes(std::uint64_t seed) : random_(seed) {}
  std::uint8_t Byte() { return static_cast<std::uint8_t>(random_()); }

 private:
  std::mt19937_64 random_;
};

}  // namespace kestal::testing
