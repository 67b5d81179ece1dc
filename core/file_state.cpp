/*
 * Takes a snapshot of a regular file from its stat data and, when it is small, a hash of its
 * bytes, and compares two snapshots. ReadFileState stats the path first; a file within
 * kContentCheckBytes then goes to SmallFileBytes, which opens it and takes the snapshot again from
 * the descriptor. ChangedSince touches no file and works on what its caller has read.
 */
#include "core/file_state.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <string_view>

namespace kestal {
namespace {

std::int64_t Nanoseconds(const timespec& t) {
  return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

FileState StateOf(const struct stat& st) {
  return {.device = static_cast<std::uint64_t>(st.st_dev),
          .inode = static_cast<std::uint64_t>(st.st_ino),
          .size = static_cast<std::uint64_t>(st.st_size),
          .modifiedNs = Nanoseconds(st.st_mtim),
          .changedNs = Nanoseconds(st.st_ctim),
          .digest = std::nullopt};
}

// The bytes of a small regular file, read through a descriptor that cannot block on a FIFO or a
// device put in the file's place; nothing when it is not such a file or cannot be read whole.
std::optional<std::string> SmallFileBytes(const std::string& path, FileState& state) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::optional<std::string> bytes;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
      static_cast<std::uint64_t>(st.st_size) <= kContentCheckBytes) {
    // Taken from the descriptor, since the path may name another file than the one ReadFileState
    // asked about.
    state = StateOf(st);
    // One byte over the limit, so that a file that grew past it after fstat is noticed and left
    // without a digest.
    std::string read(kContentCheckBytes + 1, '\0');
    std::size_t got = 0;
    while (got < read.size()) {
      const ssize_t n = ::read(fd, read.data() + got, read.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    if (got <= kContentCheckBytes) {
      read.resize(got);
      bytes = std::move(read);
    }
  }
  ::close(fd);
  return bytes;
}

}  // namespace

std::optional<FileState> ReadFileState(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  FileState state = StateOf(st);
  if (state.size > kContentCheckBytes) return state;
  if (const std::optional<std::string> bytes = SmallFileBytes(path, state)) {
    // The count of bytes hashed, so that size and digest describe the same bytes.
    state.size = bytes->size();
    // std::hash is only sure to give equal values within one run, so a digest must not be stored
    // for a later one.
    state.digest = std::hash<std::string_view>{}(*bytes);
  }
  return state;
}

bool ChangedSince(const FileState& then, const std::optional<FileState>& now) {
  if (!now) return false;
  // With two digests the times and inode don't count: a file rewritten with the same bytes is
  // unchanged.
  if (then.digest && now->digest) return then.size != now->size || *then.digest != *now->digest;
  return then.device != now->device || then.inode != now->inode || then.size != now->size ||
         then.modifiedNs != now->modifiedNs || then.changedNs != now->changedNs;
}

}  // namespace kestal
