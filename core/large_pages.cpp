/*
 * Advises the kernel to back the aligned middle of a buffer with huge pages; a refusal is ignored.
 */
#include "core/large_pages.h"

#include <sys/mman.h>

#include <cstdint>

namespace kestal {

void PreferLargePages(void* data, std::size_t size) {
#if defined(MADV_HUGEPAGE)
  constexpr std::size_t kLarge = std::size_t{2} << 20;
  char* const bytes = static_cast<char*>(data);
  // Bytes up to the next 2 MiB boundary: 1.5 MiB for an address 0.5 MiB past one, 0 when aligned.
  const std::size_t skip = (kLarge - reinterpret_cast<std::uintptr_t>(bytes) % kLarge) % kLarge;
  if (size <= skip) return;
  const std::size_t length = (size - skip) & ~(kLarge - 1);
  if (length > 0) ::madvise(bytes + skip, length, MADV_HUGEPAGE);
#else
  static_cast<void>(data);
  static_cast<void>(size);
#endif
}

}  // namespace kestal
