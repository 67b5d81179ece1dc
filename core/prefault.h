// The pages of a large buffer about to be written, faulted in ahead on a few threads at once: on a
// virtual machine the first touch of each page is slow, and faults taken on several processors
// overlap, while the one thread that fills the buffer would take them one after another.
#pragma once

#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

namespace kestal {

class Prefault {
 public:
  // Starts faulting in data[0, size) from its start on, unless it is small. The buffer's bytes
  // are never read or changed: it may be written meanwhile.
  Prefault(void* data, std::size_t size);
  Prefault(const Prefault&) = delete;
  Prefault& operator=(const Prefault&) = delete;
  // Stops what is left and waits for the threads.
  ~Prefault();

 private:
  void Fault();

  char* data_;
  std::size_t size_;
  std::atomic<std::size_t> next_{0};
  std::vector<std::thread> threads_;
};

}  // namespace kestal
