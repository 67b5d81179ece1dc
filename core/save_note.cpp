// A note is "kestal-save", then "temp", the new file's name and the target, or "place", the
// target's device and inode and its name, then, once the new text is complete, its size: fields
// ended by NUL, since a file name may hold any other byte. Its new text sits beside it under the
// same name with ".text" for ".save".
#include "core/save_note.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <random>

#include "core/state_folder.h"

namespace kestal {
namespace {

constexpr char kMagic[] = "kestal-save";
constexpr std::string_view kNoteEnd = ".save";
constexpr std::string_view kTextEnd = ".text";
constexpr std::size_t kCopyChunk = std::size_t{1} << 20;

bool WriteAt(int fd, std::string_view bytes, off_t at) {
  while (!bytes.empty()) {
    const ssize_t n = ::pwrite(fd, bytes.data(), bytes.size(), at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
    at += n;
  }
  return true;
}

std::string Field(std::string_view text) { return std::string(text) + '\0'; }

std::string NewId() {
  thread_local std::mt19937_64 random{std::random_device{}()};
  static const char kHex[] = "0123456789abcdef";
  std::string id;
  for (std::uint64_t bits = random(), i = 0; i < 16; ++i, bits >>= 4) id += kHex[bits & 15];
  return id;
}

// Whether fd is still the file name in folder: a start that took a note's lock first removes it.
bool StillNamed(int fd, int folder, const std::string& name) {
  struct stat open {};
  struct stat named {};
  return ::fstat(fd, &open) == 0 &&
         ::fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
         open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

void SyncFolder(int folder) { static_cast<void>(::fsync(folder)); }

std::string ReadAll(int fd) {
  std::string bytes;
  char chunk[4096];
  while (true) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return bytes;
    bytes.append(chunk, static_cast<std::size_t>(n));
  }
}

std::vector<std::string> Fields(const std::string& bytes) {
  std::vector<std::string> fields;
  for (std::size_t at = 0, end; (end = bytes.find('\0', at)) != std::string::npos; at = end + 1) {
    fields.emplace_back(bytes, at, end - at);
  }
  return fields;
}

enum class Redo { Done, Impossible, Later };

// Writes a complete new text over the target it was meant for, if that file is still there.
Redo WriteOver(int folder, const std::string& folderPath, const std::string& textName,
               const std::string& target, const std::string& device, const std::string& inode,
               const std::string& size) {
  StateCheck check;
  OwnFd own = OpenOwnFile(folder, folderPath, textName, O_RDONLY, check);
  const int text = own.Release();
  struct stat textSt {};
  if (text < 0 || ::fstat(text, &textSt) != 0 || std::to_string(textSt.st_size) != size) {
    if (text >= 0) ::close(text);
    return Redo::Impossible;
  }
  Redo result = Redo::Later;
  const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW);
  struct stat st {};
  if (fd < 0) {
    if (errno == ENOENT || errno == ELOOP) result = Redo::Impossible;
  } else if (::fstat(fd, &st) != 0) {
  } else if (!S_ISREG(st.st_mode) || std::to_string(st.st_dev) != device ||
             std::to_string(st.st_ino) != inode) {
    result = Redo::Impossible;
  } else if (CopyOver(text, fd, static_cast<std::uint64_t>(textSt.st_size))) {
    result = Redo::Done;
  }
  if (fd >= 0) ::close(fd);
  ::close(text);
  return result;
}

// Settles the save of one note no running editor holds; a note still held is left alone.
// Only a regular file of the user's own, in a folder that passed the same checks, is a note.
void Settle(int folder, const std::string& folderPath, const std::string& name,
            std::vector<RepairedSave>& done) {
  StateCheck check;
  const int fd = OpenOwnFile(folder, folderPath, name, O_RDWR, check).Release();
  if (fd < 0) return;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || !StillNamed(fd, folder, name)) {
    ::close(fd);
    return;
  }
  const std::string textName =
      name.substr(0, name.size() - kNoteEnd.size()) + std::string(kTextEnd);
  const std::vector<std::string> fields = Fields(ReadAll(fd));
  const bool ours = !fields.empty() && fields[0] == kMagic;
  if (ours && fields.size() == 4 && fields[1] == "temp") {
    if (::unlink(fields[2].c_str()) == 0) done.push_back({fields[3], false});
  } else if (ours && fields.size() == 5 && fields[1] == "place") {
    done.push_back({fields[4], false});
  } else if (ours && fields.size() == 6 && fields[1] == "place") {
    switch (WriteOver(folder, folderPath, textName, fields[4], fields[2], fields[3], fields[5])) {
      case Redo::Done:
        done.push_back({fields[4], true});
        break;
      case Redo::Impossible:
        break;
      case Redo::Later:
        ::close(fd);
        return;
    }
  }
  struct stat st {};
  if (::fstatat(folder, textName.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
      st.st_uid == ::geteuid()) {
    ::unlinkat(folder, textName.c_str(), 0);
  }
  ::unlinkat(folder, name.c_str(), 0);
  ::close(fd);
}

}  // namespace

SaveNote::~SaveNote() {
  if (fd_ >= 0) ::close(fd_);
}

std::string SaveNote::NameOf(std::string_view end) const { return id_ + std::string(end); }

bool SaveNote::Create(const std::string& content, bool durable) {
  StateFolder saves = OpenStateFolder("saves", true);
  noFolder_ = !saves.fd;
  if (noFolder_) return false;
  folder_ = std::move(saves.fd);
  for (int attempt = 0; attempt < 100; ++attempt) {
    id_ = NewId();
    const std::string name = NameOf(kNoteEnd);
    const int fd = ::openat(folder_.Get(), name.c_str(),
                            O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return false;
    // Between the open and the lock a start may take the empty note for an abandoned one.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || !StillNamed(fd, folder_.Get(), name)) {
      ::close(fd);
      continue;
    }
    fd_ = fd;
    if (!WriteAt(fd_, content, 0) || (durable && ::fsync(fd_) != 0)) {
      Remove();
      return false;
    }
    if (durable) SyncFolder(folder_.Get());
    return true;
  }
  return false;
}

bool SaveNote::BeginReplacement(const std::string& temp, const std::string& target) {
  return Create(Field(kMagic) + Field("temp") + Field(temp) + Field(target), false);
}

int SaveNote::BeginInPlace(const std::string& target, dev_t device, ino_t inode) {
  const std::string content = Field(kMagic) + Field("place") + Field(std::to_string(device)) +
                              Field(std::to_string(inode)) + Field(target);
  if (!Create(content, true)) return -1;
  const int text = ::openat(folder_.Get(), NameOf(kTextEnd).c_str(),
                            O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
  hasText_ = text >= 0;
  if (text < 0) Remove();
  return text;
}

bool SaveNote::MarkComplete(std::uint64_t size) {
  struct stat st {};
  if (fd_ < 0 || ::fstat(fd_, &st) != 0 ||
      !WriteAt(fd_, Field(std::to_string(size)), st.st_size) || ::fsync(fd_) != 0) {
    return false;
  }
  complete_ = true;
  return true;
}

void SaveNote::Remove() {
  if (fd_ < 0) return;
  if (hasText_) ::unlinkat(folder_.Get(), NameOf(kTextEnd).c_str(), 0);
  ::unlinkat(folder_.Get(), NameOf(kNoteEnd).c_str(), 0);
  // A note of a save in place that came back after a power loss would write over later saves.
  if (hasText_) SyncFolder(folder_.Get());
  ::close(fd_);
  fd_ = -1;
  hasText_ = complete_ = false;
}

bool CopyOver(int from, int to, std::uint64_t size) {
  std::string chunk(static_cast<std::size_t>(std::min<std::uint64_t>(size, kCopyChunk)), '\0');
  for (std::uint64_t done = 0; done < size;) {
    const ssize_t n = ::pread(from, chunk.data(),
                              static_cast<std::size_t>(std::min<std::uint64_t>(size - done, chunk.size())),
                              static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0 || !WriteAt(to, std::string_view(chunk.data(), static_cast<std::size_t>(n)),
                           static_cast<off_t>(done))) {
      return false;
    }
    done += static_cast<std::uint64_t>(n);
  }
  return ::ftruncate(to, static_cast<off_t>(size)) == 0 && ::fsync(to) == 0;
}

std::vector<RepairedSave> RepairUnfinishedSaves() {
  std::vector<RepairedSave> done;
  const StateFolder folder = OpenStateFolder("saves", false);
  if (!folder.fd) return done;
  const int listed = ::openat(folder.fd.Get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR* dir = listed < 0 ? nullptr : ::fdopendir(listed);
  if (dir == nullptr) {
    if (listed >= 0) ::close(listed);
    return done;
  }
  std::vector<std::string> notes;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name.size() > kNoteEnd.size() && name.ends_with(kNoteEnd)) notes.emplace_back(name);
  }
  ::closedir(dir);
  std::sort(notes.begin(), notes.end());
  for (const std::string& name : notes) Settle(folder.fd.Get(), folder.path, name, done);
  return done;
}

std::vector<StateCheck> RefusedSaveNotes() {
  std::vector<StateCheck> refused;
  const StateFolder folder = OpenStateFolder("saves", false);
  if (!folder.fd) return refused;
  const int listed = ::openat(folder.fd.Get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR* dir = listed < 0 ? nullptr : ::fdopendir(listed);
  if (dir == nullptr) {
    if (listed >= 0) ::close(listed);
    return refused;
  }
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name.size() <= kNoteEnd.size() || !name.ends_with(kNoteEnd)) continue;
    StateCheck check;
    if (!OpenOwnFile(folder.fd.Get(), folder.path, name, O_RDONLY, check)) {
      refused.push_back(check);
    }
  }
  ::closedir(dir);
  return refused;
}

}  // namespace kestal
