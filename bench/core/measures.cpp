/*
 * Reads the steady clock and the allocator's counters, and does file work with bare system calls.
 * The two baselines skip streams and line splitting, which makes them the reference for loading
 * and saving. No function keeps state between calls.
 */
#include "bench/core/measures.h"

#include <fcntl.h>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>

namespace kestal::bench {

double Ms(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

double MinMs(int runs, const std::function<void()>& fn, const std::function<void()>& prepare) {
  // Returned unchanged when runs is zero or less.
  double best = 1e300;
  for (int k = 0; k < runs; ++k) {
    prepare();
    const auto start = Clock::now();
    fn();
    best = std::min(best, Ms(Clock::now() - start));
  }
  return best;
}

std::size_t HeapInUse() {
  const struct mallinfo2 info = ::mallinfo2();
  // Large blocks that malloc maps directly are counted only in hblkhd, so uordblks alone would
  // miss them.
  return info.uordblks + info.hblkhd;
}

std::string ReadBaseline(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY);
  struct stat st {};
  ::fstat(fd, &st);
  std::string bytes(static_cast<std::size_t>(st.st_size), '\0');
  std::size_t filled = 0;
  // One read may deliver less than asked, so reading goes on from filled.
  while (filled < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + filled, bytes.size() - filled);
    if (n <= 0) break;
    filled += static_cast<std::size_t>(n);
  }
  ::close(fd);
  return bytes;
}

void WriteBaseline(const std::string& path, const std::string& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) throw std::runtime_error("write failed");
    done += static_cast<std::size_t>(n);
  }
  ::fsync(fd);
  ::close(fd);
}

}  // namespace kestal::bench
