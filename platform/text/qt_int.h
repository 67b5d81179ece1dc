// Qt counts positions, lines and pixels in int: past its range a figure stops at its end.
#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>

namespace kestal {

inline int Int(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

}  // namespace kestal
