// How long the randomised sturdiness tests run: a fixed seed and a bounded step count by default,
// KESTAL_STURDY_SEED and KESTAL_STURDY_STEPS for longer runs.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>

namespace kestal::testing {

inline std::uint64_t EnvNumber(const char* name, std::uint64_t fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? std::stoull(value, nullptr, 0) : fallback;
}

inline std::uint64_t SturdySeed(std::uint64_t fallback) {
  return EnvNumber("KESTAL_STURDY_SEED", fallback);
}

inline std::uint64_t SturdySteps(std::uint64_t fallback) {
  return EnvNumber("KESTAL_STURDY_STEPS", fallback);
}

}  // namespace kestal::testing
