// How much memory the machine can still give this program: what caps a document read from a file.
#pragma once

#include <cstdint>

namespace kestal {

// The memory that may be taken now without swapping: the kernel's estimate of available memory,
// or less where the program's control group has a lower limit left. 0 when nothing tells.
std::uint64_t FreeMemory();

}  // namespace kestal
