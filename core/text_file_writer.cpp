// Saving under the plain-text file rules over POSIX and Linux: an unnamed file (O_TMPFILE) beside
// the target, named only once complete, so a kill leaves nothing; or the target written over in
// place from a complete copy in the state folder.
#include "core/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>

#include "core/file_attributes.h"

namespace kestal {
namespace {

constexpr std::size_t kWriteChunk = std::size_t{1} << 20;
constexpr int kMaxLinkHops = 40;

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
    path = link.front() == '/' ? link : DirName(path).append("/").append(link);
  }
  return false;
}

// A hidden name beside path for a new file on its way to replacing it.
std::string TempName(const std::string& path) {
  static std::atomic<unsigned> counter{0};
  thread_local std::mt19937_64 random{std::random_device{}()};
  static const char kHex[] = "0123456789abcdef";
  std::uint64_t bits = random() ^ (static_cast<std::uint64_t>(::getpid()) << 32) ^ counter++;
  std::string name = DirName(path) + "/." + BaseName(path).substr(0, 200) + ".kestal-";
  for (int i = 0; i < 12; ++i, bits >>= 4) name += kHex[bits & 15];
  return name;
}

// Gives the unnamed file open as fd the name path, which must be free.
bool LinkUnnamed(int fd, const std::string& path) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
  // Without /proc mounted, AT_EMPTY_PATH serves where the process is allowed it.
  return errno == ENOENT && ::linkat(fd, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH) == 0;
}

void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  static_cast<void>(::fsync(fd));
  ::close(fd);
}

}  // namespace

TextFileWriter::TextFileWriter(const std::string& path, const std::string& shownName)
    : path_(path), shownName_(shownName) {
  struct stat st {};
  if (path_.empty() || path_.back() == '/' || !ResolveSaveTarget(path_, st, exists_)) Fail();
  // The state folder's notes name files for a later start, which may run elsewhere.
  if (path_.front() != '/') {
    std::error_code error;
    path_ = std::filesystem::absolute(path_, error).string();
    if (error) Fail();
  }
  // A folder, FIFO or device is never opened; a read-only file stays unsaved, as a plain
  // overwrite would leave it.
  if (exists_ &&
      (!S_ISREG(st.st_mode) || ::faccessat(AT_FDCWD, path_.c_str(), W_OK, AT_EACCESS) != 0)) {
    Fail();
  }
  if (exists_) {
    device_ = st.st_dev;
    inode_ = st.st_ino;
  }
  // A new file would leave the old text under the file's other names.
  const bool inPlace = exists_ && (st.st_nlink > 1 || !MayReplace(path_, st));
  if (inPlace || !OpenReplacement(exists_ ? &st : nullptr)) OpenInPlace();
  // A replacement may stop part way: the old file is whole until the new one takes its name.
  progress_ = ThreadProgress();
  if (progress_) progress_->Begin(WorkProgress::Kind::Writing, shownName_, target_ < 0);
}

// The new file, with what the old one has: false where it cannot be given all of it.
bool TextFileWriter::OpenReplacement(const struct stat* old) {
  fd_ = ::open(DirName(path_).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC | O_NOCTTY, 0666);
  unnamed_ = fd_ >= 0;
  // A file system without unnamed files gets a named one, noted so that a kill cannot leave it.
  if (fd_ < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
      tempPath_ = TempName(path_);
      note_.Remove();
      note_.BeginReplacement(tempPath_, path_);
      fd_ = ::open(tempPath_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
      if (fd_ < 0 && errno != EEXIST) break;
    }
  }
  if (fd_ < 0) {
    tempPath_.clear();
    Fail();
  }
  if (old == nullptr) return true;
  // A new file that cannot have the old one's owner would hand the file to whoever saves it.
  if (((old->st_uid != ::geteuid() || old->st_gid != ::getegid()) &&
       ::fchown(fd_, old->st_uid, old->st_gid) != 0) ||
      ::fchmod(fd_, old->st_mode & 07777) != 0 || !CopyAttributes(path_, fd_) ||
      !CopyInodeFlags(path_, fd_)) {
    Discard();
    return false;
  }
  return true;
}

// The new text is kept whole in the state folder before the target is touched, and the room for
// it is taken in the target first, so a full disk or a size limit refuses the save while the old
// text is still whole.
void TextFileWriter::OpenInPlace() {
  // Read too where it may be, for the note to know the old bytes the save writes over.
  target_ = ::open(path_.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY);
  if (target_ < 0 && errno == EACCES) {
    target_ = ::open(path_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
  }
  struct stat st {};
  if (target_ < 0 || ::fstat(target_, &st) != 0) Fail();
  fd_ = note_.BeginInPlace(path_, st.st_dev, st.st_ino);
  if (fd_ < 0 && note_.NoFolder()) {
    Discard();
    throw NoRecoveryFolderError(shownName_);
  }
  if (fd_ < 0) Fail();
}

void TextFileWriter::CommitInPlace() {
  struct stat st {};
  if (::fstat(target_, &st) != 0) Fail();
  const auto size = static_cast<off_t>(written_);
  const auto undoRoom = [&] { static_cast<void>(::ftruncate(target_, st.st_size)); };
  // The room is taken past the end, keeping the size, so the old text stays exactly as it was.
  // A file system that cannot reserve room is written over without it, as a plain save does.
  if (size > 0 && ::fallocate(target_, FALLOC_FL_KEEP_SIZE, 0, size) != 0 && errno != EINVAL &&
      errno != EOPNOTSUPP) {
    undoRoom();
    Fail();
  }
  if (::fsync(fd_) != 0 || !note_.MarkComplete(written_, target_)) {
    undoRoom();
    Fail();
  }
  EndEarlierSaves(path_, st.st_dev, st.st_ino);
  // From here a failure leaves the note, and the next start finishes the save.
  if (!CopyOver(fd_, target_, written_)) Fail();
  const int target = target_;
  target_ = -1;
  if (::close(target) != 0) Fail();
  note_.Remove();
  ::close(fd_);
  fd_ = -1;
  committed_ = true;
}

void TextFileWriter::CommitReplacement() {
  if (::fsync(fd_) != 0) Fail();
  if (unnamed_ && (exists_ || !LinkUnnamed(fd_, path_))) {
    // Named for a moment before it takes the target's place; noted, so a kill cannot leave it.
    for (int attempt = 0; attempt < 100 && tempPath_.empty(); ++attempt) {
      const std::string temp = TempName(path_);
      note_.BeginReplacement(temp, path_);
      if (LinkUnnamed(fd_, temp)) {
        tempPath_ = temp;
      } else {
        note_.Remove();
        if (errno != EEXIST) Fail();
      }
    }
    if (tempPath_.empty()) Fail();
  }
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) Fail();
  if (!tempPath_.empty() && ::rename(tempPath_.c_str(), path_.c_str()) != 0) Fail();
  tempPath_.clear();
  note_.Remove();
  committed_ = true;
  // The rename is made durable where the folder can be synced; the file itself already is. Only
  // then may the notes of earlier saves go: one that failed part way left the old file half new.
  SyncFolder(DirName(path_));
  EndEarlierSaves(path_, device_, inode_);
}

TextFileWriter::~TextFileWriter() {
  Discard();
}

void TextFileWriter::Write(std::string_view bytes) {
  if (fd_ < 0) Fail();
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
    written_ += static_cast<std::uint64_t>(n);
    if (progress_) progress_->Advance(static_cast<std::uint64_t>(n));
  }
}

void TextFileWriter::Commit() {
  if (committed_) return;
  if (fd_ < 0) Fail();
  Flush();
  if (target_ >= 0)
    CommitInPlace();
  else
    CommitReplacement();
}

// Everything of an unfinished save goes, but the note of a save in place whose new text is
// complete: the target may be part written, and the next start finishes it.
void TextFileWriter::Discard() {
  if (fd_ >= 0) ::close(fd_);
  if (target_ >= 0) ::close(target_);
  fd_ = target_ = -1;
  if (!tempPath_.empty()) ::unlink(tempPath_.c_str());
  tempPath_.clear();
  if (!note_.Complete()) note_.Remove();
}

void TextFileWriter::Fail() {
  Discard();
  throw FileCreateError(shownName_);
}

}  // namespace kestal
