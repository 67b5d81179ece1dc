// The plain-text file rules over POSIX: regular files only, read without blocking; saves go to an
// exclusively created temporary file beside the target, renamed over it once safely on disk, or
// where the target may not be replaced, over it in place once the room for the new text is taken.
#include "core/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <atomic>
#include <bit>
#include <cerrno>
#include <cstring>
#include <new>
#include <random>
#include <stdexcept>

namespace kestal {
namespace {

constexpr std::size_t kWriteChunk = std::size_t{1} << 20;
constexpr int kMaxLinkHops = 40;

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
  for (int k = 0; k < 4; ++k) {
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

// The breaks in bytes: every CR, and every LF that does not end a CR LF.
std::uint64_t CountBreaks(const char* base, std::size_t n) {
  std::uint64_t breaks = 0;
  std::uint64_t carry = 0;  // the last byte of the block before was a CR
  for (std::size_t from = 0; from < n; from += 64) {
    const BreakMasks m = MasksAt(base, n, from);
    breaks += static_cast<std::uint64_t>(std::popcount(m.cr)) +
              static_cast<std::uint64_t>(std::popcount(m.lf & ~((m.cr << 1) | carry)));
    carry = m.cr >> 63;
  }
  return breaks;
}

std::string DirName(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string BaseName(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Whether a new file may take the place of the existing file path: its folder must take new names,
// and a sticky folder lets only the file's or the folder's owner replace it.
bool MayReplace(const std::string& path, const struct stat& st) {
  const std::string dir = DirName(path);
  if (::faccessat(AT_FDCWD, dir.c_str(), W_OK | X_OK, AT_EACCESS) != 0) return false;
  struct stat dirSt {};
  if (::stat(dir.c_str(), &dirSt) != 0) return false;
  const uid_t me = ::geteuid();
  return !(dirSt.st_mode & S_ISVTX) || me == 0 || st.st_uid == me || dirSt.st_uid == me;
}

// The file a save replaces: symlinks are followed to their final target (which may not exist yet).
bool ResolveSaveTarget(std::string& path, struct stat& st, bool& exists) {
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    if (::lstat(path.c_str(), &st) != 0) {
      exists = false;
      return errno == ENOENT;
    }
    if (!S_ISLNK(st.st_mode)) {
      exists = true;
      return true;
    }
    std::string link(4096, '\0');
    const ssize_t n = ::readlink(path.c_str(), link.data(), link.size());
    if (n <= 0 || static_cast<std::size_t>(n) == link.size()) return false;
    link.resize(static_cast<std::size_t>(n));
    path = link.front() == '/' ? link : DirName(path) + "/" + link;
  }
  return false;
}

std::string TempSuffix() {
  static std::atomic<unsigned> counter{0};
  thread_local std::mt19937_64 random{std::random_device{}()};
  static const char kHex[] = "0123456789abcdef";
  std::uint64_t bits = random() ^ (static_cast<std::uint64_t>(::getpid()) << 32) ^ counter++;
  std::string suffix = ".kestal-";
  for (int i = 0; i < 12; ++i, bits >>= 4) suffix += kHex[bits & 15];
  return suffix;
}

}  // namespace

// The breaks are counted first, so that the line marks take exactly their room and are never
// copied while they grow; both passes go 64 bytes at a time, however short the lines.
SplitText SplitBytes(std::string bytes) {
  SplitText text;
  char* const base = bytes.data();
  const std::size_t size = bytes.size();
  const std::uint64_t breaks = CountBreaks(base, size);
  if (breaks > MaxTextLines) throw std::length_error("too many lines");
  text.starts.clear();
  text.starts.reserve(breaks + 2);
  text.starts.push_back(0);
  std::size_t read = 0;
  std::size_t write = 0;
  for (std::size_t from = 0; from < size; from += 64) {
    const BreakMasks m = MasksAt(base, size, from);
    for (std::uint64_t hits = m.cr | m.lf; hits != 0; hits &= hits - 1) {
      const std::size_t hit = from + static_cast<std::size_t>(std::countr_zero(hits));
      if (hit < read) continue;  // the LF of a CR LF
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
  // A text that was mostly breaks gives back the room they took.
  if (write < bytes.capacity() / 2) bytes.shrink_to_fit();
  text.bytes = std::move(bytes);
  return text;
}

SplitText ReadTextFile(const std::string& path, const std::string& shownName, ReadRoom room) {
  const Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  struct stat st {};
  if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
    throw FileOpenError(shownName);
  }
  if (static_cast<std::uint64_t>(st.st_size) > MaxTextFileBytes) throw FileOpenError(shownName);
  try {
    // Room beyond the reported size lets the read that sees the end fit without growing, and
    // may leave a store some space to edit in before it must grow.
    const auto reported = static_cast<std::size_t>(st.st_size);
    const std::size_t spare = room == ReadRoom::ForEdits ? reported / 64 + 4096 : 1;
    std::string bytes(reported + spare, '\0');
    std::size_t filled = 0;
    while (true) {
      if (filled == bytes.size()) {
        if (filled > MaxTextFileBytes) throw FileOpenError(shownName);
        bytes.resize(std::min<std::size_t>(2 * filled, MaxTextFileBytes + 1));
      }
      const ssize_t n = ::read(fd.get(), bytes.data() + filled, bytes.size() - filled);
      if (n == 0) break;
      if (n < 0) {
        if (errno == EINTR) continue;
        throw FileOpenError(shownName);
      }
      filled += static_cast<std::size_t>(n);
    }
    if (filled > MaxTextFileBytes) throw FileOpenError(shownName);
    bytes.resize(filled);
    return SplitBytes(std::move(bytes));
  } catch (const std::bad_alloc&) {
    throw FileOpenError(shownName);
  } catch (const std::length_error&) {
    throw FileOpenError(shownName);
  }
}

TextFileWriter::TextFileWriter(const std::string& path, const std::string& shownName)
    : path_(path), shownName_(shownName) {
  struct stat st {};
  bool exists = false;
  if (path_.empty() || path_.back() == '/' || !ResolveSaveTarget(path_, st, exists)) Fail();
  // A folder, FIFO or device is never opened; a read-only file stays unsaved, as a plain
  // overwrite would leave it.
  if (exists &&
      (!S_ISREG(st.st_mode) || ::faccessat(AT_FDCWD, path_.c_str(), W_OK, AT_EACCESS) != 0)) {
    Fail();
  }
  if (exists && !MayReplace(path_, st)) {
    OpenInPlace();
    return;
  }
  const std::string stem = DirName(path_) + "/." + BaseName(path_).substr(0, 200);
  for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
    tempPath_ = stem + TempSuffix();
    fd_ = ::open(tempPath_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd_ < 0 && errno != EEXIST) break;
  }
  if (fd_ < 0) {
    tempPath_.clear();
    Fail();
  }
  if (exists) {
    // A new file that cannot have the old one's owner would hand the file to whoever saves it.
    if ((st.st_uid != ::geteuid() || st.st_gid != ::getegid()) &&
        ::fchown(fd_, st.st_uid, st.st_gid) != 0) {
      ::close(fd_);
      fd_ = -1;
      ::unlink(tempPath_.c_str());
      tempPath_.clear();
      OpenInPlace();
      return;
    }
    if (::fchmod(fd_, st.st_mode & 07777) != 0) Fail();
  }
}

// Where the file cannot be replaced, it is written over and keeps its owner, links and attributes.
// The new text is held until Commit, which takes all the room it needs before writing its first
// byte, so a full disk or a size limit refuses the save while the old text is still whole.
void TextFileWriter::OpenInPlace() {
  fd_ = ::open(path_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
  if (fd_ < 0) Fail();
  inPlace_ = true;
}

void TextFileWriter::CommitInPlace() {
  struct stat st {};
  if (::fstat(fd_, &st) != 0) Fail();
  const auto size = static_cast<off_t>(buffer_.size());
  if (size > 0) {
    const int err = ::posix_fallocate(fd_, 0, size);
    // A file system that cannot reserve room is written over without it, as a plain save does.
    if (err != 0 && err != EINVAL && err != EOPNOTSUPP) {
      if (size > st.st_size) static_cast<void>(::ftruncate(fd_, st.st_size));
      Fail();
    }
  }
  for (std::size_t done = 0; done < buffer_.size();) {
    const ssize_t n =
        ::pwrite(fd_, buffer_.data() + done, buffer_.size() - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) Fail();
    done += static_cast<std::size_t>(n);
  }
  if (::ftruncate(fd_, size) != 0 || ::fsync(fd_) != 0) Fail();
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) Fail();
  committed_ = true;
}

TextFileWriter::~TextFileWriter() {
  if (fd_ >= 0) ::close(fd_);
  if (!tempPath_.empty()) ::unlink(tempPath_.c_str());
}

void TextFileWriter::Write(std::string_view bytes) {
  if (fd_ < 0) Fail();
  if (inPlace_) {
    try {
      buffer_.append(bytes);
    } catch (const std::exception&) {
      Fail();
    }
    return;
  }
  if (buffer_.size() + bytes.size() > kWriteChunk) Flush();
  if (bytes.size() >= kWriteChunk) {
    WriteAll(bytes);
    return;
  }
  if (buffer_.capacity() < kWriteChunk) buffer_.reserve(kWriteChunk);
  buffer_.append(bytes);
}

void TextFileWriter::WritePieces(const char* bytes, const std::uint64_t* starts,
                                 std::size_t count) {
  // Short pieces and their breaks are gathered into blocks, so that each costs a copy and not a
  // call; long ones go as they are.
  constexpr std::size_t kBlock = 64 << 10;
  char block[kBlock];
  std::size_t used = 0;
  for (std::size_t k = 0; k < count; ++k) {
    const std::size_t length = starts[k + 1] - starts[k];
    const std::size_t need = length + (k > 0 ? 2 : 0);
    if (used + need > kBlock) {
      Write({block, used});
      used = 0;
    }
    if (k > 0) {
      block[used++] = '\r';
      block[used++] = '\n';
    }
    if (length > kBlock / 2) {
      Write({block, used});
      used = 0;
      Write({bytes + starts[k], length});
      continue;
    }
    std::memcpy(block + used, bytes + starts[k], length);
    used += length;
  }
  Write({block, used});
}

void TextFileWriter::Flush() {
  WriteAll(buffer_);
  buffer_.clear();
}

void TextFileWriter::WriteAll(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) Fail();
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

void TextFileWriter::Commit() {
  if (committed_) return;
  if (fd_ < 0) Fail();
  if (inPlace_) {
    CommitInPlace();
    return;
  }
  Flush();
  if (::fsync(fd_) != 0) Fail();
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) Fail();
  if (::rename(tempPath_.c_str(), path_.c_str()) != 0) Fail();
  tempPath_.clear();
  committed_ = true;
  // The rename is made durable where the folder can be synced; the file itself already is.
  const Descriptor dir(::open(DirName(path_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) static_cast<void>(::fsync(dir.get()));
}

void TextFileWriter::Fail() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!tempPath_.empty()) ::unlink(tempPath_.c_str());
  tempPath_.clear();
  throw FileCreateError(shownName_);
}

}  // namespace kestal
