// Reading under the plain-text file rules over POSIX: regular files only, read without blocking.
#include "core/text_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <new>
#include <stdexcept>

#include "core/free_memory.h"
#include "core/prefault.h"
#include "core/work_progress.h"

namespace kestal {
namespace {

// A file is read this much at a time.
constexpr std::size_t kReadStep = std::size_t{16} << 20;

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

// Bit k set where byte k of the 64 at p is a CR, and where it is an LF.
struct BreakMasks {
  std::uint64_t cr;
  std::uint64_t lf;
};

BreakMasks MasksOf(const char* p) {
#if defined(__SSE2__)
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  BreakMasks m{0, 0};
  for (std::size_t k = 0; k < 4; ++k) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
    m.cr |=
        static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, cr))))
        << (16 * k);
    m.lf |=
        static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, lf))))
        << (16 * k);
  }
  return m;
#else
  BreakMasks m{0, 0};
  for (int k = 0; k < 64; ++k) {
    m.cr |= static_cast<std::uint64_t>(p[k] == '\r') << k;
    m.lf |= static_cast<std::uint64_t>(p[k] == '\n') << k;
  }
  return m;
#endif
}

// The masks of bytes [from, from + 64) of the n at base, the bytes past n counting as neither.
BreakMasks MasksAt(const char* base, std::size_t n, std::size_t from) {
  if (from + 64 <= n) return MasksOf(base + from);
  char tail[64] = {};
  std::memcpy(tail, base + from, n - from);
  return MasksOf(tail);
}

// Hands the whole pages of page size (a power of two) inside data[0, size) to use, if any.
template <typename Use>
void WholePages(char* data, std::size_t size, std::size_t page, Use use) {
  const std::size_t skip = (page - reinterpret_cast<std::uintptr_t>(data) % page) % page;
  if (size <= skip) return;
  const std::size_t length = (size - skip) & ~(page - 1);
  if (length > 0) use(data + skip, length);
}

// Gives the whole pages of a part of a buffer back to the system; they read as zero if used again.
void ReleasePages(char* data, std::size_t size) {
  WholePages(data, size, static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)),
             [](char* begin, std::size_t length) { ::madvise(begin, length, MADV_DONTNEED); });
}

// The breaks in a text counted a part at a time: every CR, and every LF that does not end a CR LF.
class BreakCount {
 public:
  void Add(const char* base, std::size_t n) {
    std::uint64_t carry = afterCr_;  // the byte before the block was a CR
    for (std::size_t from = 0; from < n; from += 64) {
      const BreakMasks m = MasksAt(base, n, from);
      breaks_ += static_cast<std::uint64_t>(std::popcount(m.cr)) +
                 static_cast<std::uint64_t>(std::popcount(m.lf & ~((m.cr << 1) | carry)));
      carry = m.cr >> 63;
    }
    if (n > 0) afterCr_ = base[n - 1] == '\r' ? 1 : 0;
  }
  std::uint64_t Breaks() const { return breaks_; }

 private:
  std::uint64_t breaks_ = 0;
  std::uint64_t afterCr_ = 0;
};

// The breaks are counted first, so that the line marks take exactly their room and are never
// copied while they grow; both passes go 64 bytes at a time, however short the lines.
SplitText SplitCounted(std::string bytes, std::uint64_t breaks, std::uint64_t maxBreaks) {
  SplitText text;
  char* const base = bytes.data();
  const std::size_t size = bytes.size();
  if (breaks > maxBreaks) throw std::length_error("too many lines");
  text.starts.clear();
  text.starts.reserve(breaks + 2);
  const Prefault ahead(text.starts.data(), text.starts.capacity() * sizeof(std::uint64_t));
  text.starts.push_back(0);
  std::size_t read = 0;
  std::size_t write = 0;
  std::uint64_t carry = 0;  // the last byte of the block before was a CR
  for (std::size_t from = 0; from < size; from += 64) {
    const BreakMasks m = MasksAt(base, size, from);
    // The LF of a CR LF is no break of its own: the CR before it takes both.
    std::uint64_t hits = m.cr | (m.lf & ~((m.cr << 1) | carry));
    carry = m.cr >> 63;
    for (; hits != 0; hits &= hits - 1) {
      const std::size_t hit = from + static_cast<std::size_t>(std::countr_zero(hits));
      if (write != read && hit != read) std::memmove(base + write, base + read, hit - read);
      write += hit - read;
      read = hit + (base[hit] == '\r' && hit + 1 < size && base[hit + 1] == '\n' ? 2 : 1);
      text.starts.push_back(write);
    }
  }
  if (write != read && size != read) std::memmove(base + write, base + read, size - read);
  write += size - read;
  text.starts.push_back(write);
  bytes.resize(write);
  // A text that was mostly breaks gives back the room they took; otherwise the whole pages they
  // leave at the end are handed back, as a store keeps its bytes without growing them.
  if (write < bytes.capacity() / 2) {
    bytes.shrink_to_fit();
  } else {
    ReleasePages(bytes.data() + write + 1, bytes.capacity() - write - 1);
  }
  text.bytes = std::move(bytes);
  return text;
}

}  // namespace

std::uint64_t MemoryForText() {
  // An eighth stays for the rest of the program and the machine. With no figure at all, only
  // running out of memory while reading refuses a file.
  const std::uint64_t free = FreeMemory();
  return free == 0 ? std::numeric_limits<std::uint64_t>::max() : free - free / 8;
}

SplitText SplitBytes(std::string bytes, std::uint64_t maxBreaks) {
  BreakCount count;
  count.Add(bytes.data(), bytes.size());
  return SplitCounted(std::move(bytes), count.Breaks(), maxBreaks);
}

SplitText ReadTextFile(const std::string& path, const std::string& shownName, ReadRoom room,
                       std::uint64_t memory) {
  const Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  struct stat st {};
  if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
    throw FileOpenError(shownName);
  }
  const std::uint64_t most = std::min<std::uint64_t>(memory, std::string().max_size());
  if (static_cast<std::uint64_t>(st.st_size) > most) throw FileOpenError(shownName);
  WorkProgress* progress = ThreadProgress();
  if (progress) progress->Begin(WorkProgress::Kind::Reading, shownName, true);
  try {
    // Room beyond the reported size lets the read that sees the end fit without growing, and
    // may leave a store some space to edit in before it must grow.
    const auto reported = static_cast<std::size_t>(st.st_size);
    const std::size_t spare = room == ReadRoom::ForEdits ? reported / 64 + 4096 : 1;
    const std::size_t reserved = reported + spare;
    std::string bytes;
    bytes.reserve(reserved);
    BreakCount breaks;
    std::size_t filled = 0;
    {
      const Prefault ahead(bytes.data(), bytes.capacity());
      // The buffer is made longer a step ahead of the read, and each step's breaks are counted
      // right after it is read: both touch bytes still in the processor's cache.
      while (true) {
        if (filled == bytes.size()) {
          if (filled < reserved) {
            bytes.resize(std::min(reserved, filled + kReadStep));
          } else {
            if (filled > most) throw FileOpenError(shownName);
            bytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(2 * filled, most + 1)));
          }
        }
        // In steps, so that whoever watches sees how far it is, and may stop it.
        const std::size_t step = std::min<std::size_t>(bytes.size() - filled, kReadStep);
        const ssize_t n = ::read(fd.get(), bytes.data() + filled, step);
        if (n == 0) break;
        if (n < 0) {
          if (errno == EINTR) continue;
          throw FileOpenError(shownName);
        }
        breaks.Add(bytes.data() + filled, static_cast<std::size_t>(n));
        filled += static_cast<std::size_t>(n);
        if (progress) progress->Advance(static_cast<std::uint64_t>(n));
      }
    }
    if (filled > most) throw FileOpenError(shownName);
    bytes.resize(filled);
    return SplitCounted(std::move(bytes), breaks.Breaks(), (most - filled) / MemoryPerLine);
  } catch (const std::bad_alloc&) {
    throw FileOpenError(shownName);
  } catch (const std::length_error&) {
    throw FileOpenError(shownName);
  }
}

}  // namespace kestal
