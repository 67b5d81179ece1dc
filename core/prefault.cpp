#include "core/prefault.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <system_error>

namespace kestal {
namespace {

#if !defined(MADV_POPULATE_WRITE)
constexpr int MADV_POPULATE_WRITE = 23;  // Linux 5.14; an older kernel refuses it, and no harm done
#endif

constexpr std::size_t kSmallest = std::size_t{8} << 20;
constexpr std::size_t kChunk = std::size_t{2} << 20;
constexpr unsigned kThreads = 3;

}  // namespace

Prefault::Prefault(void* data, std::size_t size) : data_(static_cast<char*>(data)), size_(size) {
  if (size < kSmallest) return;
  try {
    for (unsigned k = 0; k < kThreads; ++k) threads_.emplace_back([this] { Fault(); });
  } catch (const std::system_error&) {
    // Fewer threads, or none: the pages are faulted in as they are written.
  }
}

Prefault::~Prefault() {
  next_ = size_;
  for (std::thread& t : threads_) t.join();
}

void Prefault::Fault() {
  const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  for (;;) {
    const std::size_t at = next_.fetch_add(kChunk);
    if (at >= size_) return;
    // Whole pages only, from the page holding at.
    const auto begin = reinterpret_cast<std::uintptr_t>(data_ + at) & ~(page - 1);
    const auto end = reinterpret_cast<std::uintptr_t>(data_ + std::min(size_, at + kChunk));
    if (::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE) != 0) return;
  }
}

}  // namespace kestal
