// Shared text buffers that give their memory back on a thread of their own once they are large:
// handing gigabytes back to the system takes a while, and the last holder of a document's text is
// often the window's thread (a window closing, a copy on the clipboard replaced).
#pragma once

#include <cstddef>
#include <memory>
#include <system_error>
#include <thread>
#include <utility>

namespace kestal {

// Buffers of at least this many bytes are freed aside.
inline constexpr std::size_t kFreedAsideBytes = std::size_t{16} << 20;

struct FreeAside {
  template <typename Buffer>
  void operator()(Buffer* buffer) const {
    if (buffer->capacity() * sizeof(*buffer->data()) >= kFreedAsideBytes) {
      try {
        std::thread([buffer] { delete buffer; }).detach();
        return;
      } catch (const std::system_error&) {
        // No thread to be had: freed here after all.
      }
    }
    delete buffer;
  }
};

// A buffer made from args, shared, freed aside when large.
template <typename Buffer, typename... Args>
std::shared_ptr<Buffer> MakeBuffer(Args&&... args) {
  return std::shared_ptr<Buffer>(new Buffer(std::forward<Args>(args)...), FreeAside{});
}

}  // namespace kestal
