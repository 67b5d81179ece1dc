/*
 * Walks from the state home down to the editor's folder and an optional sub folder, holding a
 * descriptor at each step and opening the next level relative to it. Checks are made on the opened
 * descriptor, not on the name, so what was checked is what gets used. A refusal travels back as an
 * empty OwnFd, with the reason in the caller's StateCheck. The file helpers below work relative to
 * a folder descriptor, normally the one OpenStateFolder hands out.
 */
#include "core/state_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <utility>

namespace kestal {
namespace {

std::string StateHome() {
  // The XDG rule: a relative value is invalid and is ignored.
  if (const char* state = std::getenv("XDG_STATE_HOME"); state && state[0] == '/') return state;
  // An empty HOME counts as unset; the empty result then becomes NoHome in OpenStateFolder.
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::string(home) + "/.local/state";
  return {};
}

OwnFd Refuse(StateCheck& check, StateFault fault, const std::string& path, int error = 0) {
  check = StateCheck{fault, error, path};
  return OwnFd();
}

std::string Join(const std::string& folder, const std::string& name) {
  return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
}

// The folder just opened as fd (named path) is the user's own and closed to others.
OwnFd CheckFolder(OwnFd fd, const std::string& path, StateCheck& check) {
  struct stat st {};
  if (::fstat(fd.Get(), &st) != 0) return Refuse(check, StateFault::System, path, errno);
  if (!S_ISDIR(st.st_mode)) return Refuse(check, StateFault::NotFolder, path);
  if (st.st_uid != ::geteuid()) return Refuse(check, StateFault::Foreign, path);
  // Only write bits for group and others matter: mode 0755 passes, 0775 is refused.
  if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0) return Refuse(check, StateFault::OpenToOthers, path);
  check = StateCheck{};
  return fd;
}

// Why a name could not be opened as a folder without following a link.
OwnFd RefuseOpen(int parent, const std::string& name, const std::string& path, int error,
                 StateCheck& check) {
  struct stat st {};
  // With kFolderFlags a link and a plain file can fail with the same error, so the name itself is
  // looked at to tell them apart. If that look fails too, the open's own error is reported.
  if ((error == ELOOP || error == ENOTDIR) &&
      ::fstatat(parent, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
    return Refuse(check, S_ISLNK(st.st_mode) ? StateFault::Link : StateFault::NotFolder, path);
  }
  return Refuse(check, StateFault::System, path, error);
}

// O_NOFOLLOW covers only the last part of a path, which is why the levels below the state home are
// opened one name at a time.
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;

// The state home itself, made with its missing parents (as ~/.local/state may be); the levels
// above it are the user's choice and are not checked.
OwnFd OpenStateHome(const std::string& home, bool create, StateCheck& check) {
  int fd = ::open(home.c_str(), kFolderFlags);
  if (fd < 0 && errno == ENOENT && create) {
    // Starting at 1 skips the root slash: "/home/u/.local/state" tries "/home", "/home/u" and
    // "/home/u/.local", then the whole path. The mkdir results are ignored because existing
    // parents fail harmlessly and a real failure shows in the second open.
    for (std::size_t slash = home.find('/', 1); slash != std::string::npos;
         slash = home.find('/', slash + 1)) {
      ::mkdir(home.substr(0, slash).c_str(), 0700);
    }
    ::mkdir(home.c_str(), 0700);
    fd = ::open(home.c_str(), kFolderFlags);
  }
  if (fd < 0) return RefuseOpen(AT_FDCWD, home, home, errno, check);
  return CheckFolder(OwnFd(fd), home, check);
}

}  // namespace

OwnFd& OwnFd::operator=(OwnFd&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.Release();
  }
  return *this;
}

OwnFd::~OwnFd() {
  if (fd_ >= 0) ::close(fd_);
}

int OwnFd::Release() {
  // Leaving -1 behind keeps the destructor from closing a descriptor that now belongs to the
  // caller.
  return std::exchange(fd_, -1);
}

std::string StateFolderPath() {
  std::string home = StateHome();
  return home.empty() ? home : Join(home, "kestal-notepad");
}

OwnFd OpenOwnFolder(int parent, const std::string& parentPath, const std::string& name, bool create,
                    StateCheck& check) {
  const std::string path = Join(parentPath, name);
  int fd = ::openat(parent, name.c_str(), kFolderFlags);
  if (fd < 0 && errno == ENOENT && create) {
    // EEXIST means something else made the name in the meantime; it is opened and checked like a
    // folder that was there before.
    if (::mkdirat(parent, name.c_str(), 0700) != 0 && errno != EEXIST) {
      return Refuse(check, StateFault::System, path, errno);
    }
    fd = ::openat(parent, name.c_str(), kFolderFlags);
  }
  if (fd < 0) return RefuseOpen(parent, name, path, errno, check);
  return CheckFolder(OwnFd(fd), path, check);
}

OwnFd OpenOwnFile(int folder, const std::string& folderPath, const std::string& name, int flags,
                  StateCheck& check) {
  const std::string path = Join(folderPath, name);
  // A foreign file is cut only once it is known to be the user's own.
  const int fd =
      ::openat(folder, name.c_str(),
               (flags & ~O_TRUNC) | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0600);
  if (fd < 0) {
    // Kept now, since fstatat may overwrite errno.
    const int error = errno;
    struct stat st {};
    if (error == ELOOP && ::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISLNK(st.st_mode)) {
      return Refuse(check, StateFault::Link, path);
    }
    // EISDIR comes from a folder opened for writing, ENXIO from a FIFO opened for writing only
    // with no reader. A folder opened just for reading gets past here and is caught by S_ISREG.
    if (error == EISDIR || error == ENXIO) return Refuse(check, StateFault::NotFile, path);
    return Refuse(check, StateFault::System, path, error);
  }
  OwnFd own(fd);
  struct stat st {};
  if (::fstat(fd, &st) != 0) return Refuse(check, StateFault::System, path, errno);
  if (!S_ISREG(st.st_mode)) return Refuse(check, StateFault::NotFile, path);
  if (st.st_uid != ::geteuid()) return Refuse(check, StateFault::Foreign, path);
  if ((flags & O_TRUNC) != 0 && ::ftruncate(fd, 0) != 0) {
    return Refuse(check, StateFault::System, path, errno);
  }
  // The descriptor reads and writes plainly from here.
  if ((flags & O_NONBLOCK) == 0) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  check = StateCheck{};
  return own;
}

std::vector<std::string> FolderNames(int folder) {
  std::vector<std::string> names;
  // Opening "." gives a separate descriptor with its own read position, so closedir leaves the
  // caller's folder open. A failure yields an empty list, the same as an empty folder.
  const int listed = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
  if (listed < 0) return names;
  DIR* dir = ::fdopendir(listed);
  if (dir == nullptr) {
    ::close(listed);
    return names;
  }
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  ::closedir(dir);
  return names;
}

bool IsOwnRegularFile(int folder, const std::string& name) {
  struct stat st {};
  return ::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
         st.st_uid == ::geteuid();
}

bool RemoveOwnFile(int folder, const std::string& name) {
  return IsOwnRegularFile(folder, name) && ::unlinkat(folder, name.c_str(), 0) == 0;
}

void SyncFolder(int folder) {
  static_cast<void>(::fsync(folder));
}

StateFolder OpenStateFolder(const std::string& sub, bool create) {
  StateFolder folder;
  const std::string home = StateHome();
  if (home.empty()) {
    folder.check = StateCheck{StateFault::NoHome, 0, {}};
    return folder;
  }
  OwnFd fd = OpenStateHome(home, create, folder.check);
  if (!fd) return folder;
  std::string path = home;
  // The child is opened before the assignment closes its parent, so reusing fd is sound.
  fd = OpenOwnFolder(fd.Get(), path, "kestal-notepad", create, folder.check);
  path = Join(path, "kestal-notepad");
  if (fd && !sub.empty()) {
    fd = OpenOwnFolder(fd.Get(), path, sub, create, folder.check);
    path = Join(path, sub);
  }
  // The check already names the level that failed; path stays empty.
  if (!fd) return folder;
  folder.fd = std::move(fd);
  folder.path = std::move(path);
  return folder;
}

}  // namespace kestal
