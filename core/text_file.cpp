// The plain-text file rules over POSIX: regular files only, read without blocking; saves go to an
// exclusively created temporary file beside the target, renamed over it once safely on disk, or
// where the target may not be replaced, over it in place once the room for the new text is taken.
#include "core/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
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

// Finds the next CR or LF with two memchr scans that each run ahead to their own next hit.
class BreakFinder {
 public:
  BreakFinder(const char* begin, const char* end) : end_(end) {
    cr_ = Scan(begin, '\r');
    lf_ = Scan(begin, '\n');
  }
  const char* Next(const char* from) {
    if (cr_ < from) cr_ = Scan(from, '\r');
    if (lf_ < from) lf_ = Scan(from, '\n');
    return std::min(cr_, lf_);
  }

 private:
  const char* Scan(const char* from, char c) const {
    const void* hit = std::memchr(from, c, static_cast<std::size_t>(end_ - from));
    return hit != nullptr ? static_cast<const char*>(hit) : end_;
  }
  const char* end_;
  const char* cr_;
  const char* lf_;
};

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

SplitText SplitBytes(std::string bytes) {
  SplitText text;
  text.starts.assign(1, 0);
  char* const base = bytes.data();
  const std::size_t size = bytes.size();
  // Refused before a line mark is made: the marks of so many breaks would take gigabytes.
  if (size > MaxTextLines) {
    const auto lf = static_cast<std::uint64_t>(std::count(base, base + size, '\n'));
    const auto cr = static_cast<std::uint64_t>(std::count(base, base + size, '\r'));
    if (std::max(lf, cr) > MaxTextLines) throw std::length_error("too many lines");
  }
  BreakFinder finder(base, base + size);
  std::size_t read = 0;
  std::size_t write = 0;
  while (true) {
    const std::size_t hit = static_cast<std::size_t>(finder.Next(base + read) - base);
    if (write != read && hit != read) std::memmove(base + write, base + read, hit - read);
    write += hit - read;
    if (hit == size) break;
    read = hit + (base[hit] == '\r' && hit + 1 < size && base[hit + 1] == '\n' ? 2 : 1);
    if (text.starts.size() > MaxTextLines) throw std::length_error("too many lines");
    text.starts.push_back(write);
  }
  text.starts.push_back(write);
  text.starts.shrink_to_fit();
  bytes.resize(write);
  text.bytes = std::move(bytes);
  return text;
}

SplitText ReadTextFile(const std::string& path, const std::string& shownName) {
  const Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  struct stat st {};
  if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
    throw FileOpenError(shownName);
  }
  if (static_cast<std::uint64_t>(st.st_size) > MaxTextFileBytes) throw FileOpenError(shownName);
  try {
    // Room beyond the reported size lets the read that sees the end fit without growing, and
    // leaves a store some space to edit in before it must grow.
    const auto reported = static_cast<std::size_t>(st.st_size);
    std::string bytes(reported + reported / 64 + 4096, '\0');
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
