#include "core/file_attributes.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <string_view>
#include <vector>

namespace kestal {
namespace {

// Runs a size-query call of the xattr family into a buffer that grows until the answer fits.
// false on any error but `none` (for a list: the file system keeps no attributes, an empty list).
bool Fetch(std::string& out, const std::function<ssize_t(char*, std::size_t)>& call, int none = 0) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    const ssize_t size = call(nullptr, 0);
    if (size < 0) {
      out.clear();
      // With the default none of 0 a failed call gives false, since errno is then nonzero.
      return errno == none;
    }
    out.resize(static_cast<std::size_t>(size));
    const ssize_t got = call(out.data(), out.size());
    if (got >= 0) {
      out.resize(static_cast<std::size_t>(got));
      return true;
    }
    // ERANGE means the data grew after its size was asked, so the size is asked again, at most
    // eight times.
    if (errno != ERANGE) return false;
  }
  return false;
}

// Splits a list of NUL-terminated names: "a\0bc\0" gives "a" and "bc".
std::vector<std::string> Names(const std::string& list) {
  std::vector<std::string> names;
  for (std::size_t at = 0; at < list.size();) {
    const std::size_t end = list.find('\0', at);
    if (end == std::string::npos) break;
    if (end > at) names.emplace_back(list, at, end - at);
    at = end + 1;
  }
  return names;
}

// The flags a file's owner sets with chattr and a save keeps. Immutable and append-only are not
// among them: a file with either is not replaced.
constexpr unsigned kKeptFlags = FS_SECRM_FL | FS_UNRM_FL | FS_COMPR_FL | FS_SYNC_FL | FS_NODUMP_FL |
                                FS_NOATIME_FL | FS_NOCOMP_FL | FS_JOURNAL_DATA_FL | FS_NOTAIL_FL |
                                FS_DIRSYNC_FL | FS_TOPDIR_FL | FS_NOCOW_FL | FS_DAX_FL |
                                FS_PROJINHERIT_FL;

// The file's flags; false where they cannot be read, with errno telling why.
bool FlagsOf(int fd, unsigned& flags) {
  int value = 0;
  if (::ioctl(fd, FS_IOC_GETFLAGS, &value) != 0) return false;
  flags = static_cast<unsigned>(value);
  return true;
}

bool NoFlags(int error) {
  return error == ENOTTY || error == ENOTSUP || error == EINVAL;
}

}  // namespace

bool CopyInodeFlags(const std::string& from, int to) {
  constexpr int kFlags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW;
  int fd = ::open(from.c_str(), O_RDONLY | kFlags);
  if (fd < 0 && errno == EACCES) fd = ::open(from.c_str(), O_WRONLY | kFlags);
  if (fd < 0) return false;
  unsigned old = 0;
  const bool known = FlagsOf(fd, old);
  const int error = errno;
  ::close(fd);
  // A file system that keeps no flags leaves nothing to keep.
  if (!known) return NoFlags(error);
  if (old & (FS_IMMUTABLE_FL | FS_APPEND_FL)) return false;
  unsigned own = 0;
  if (!FlagsOf(to, own)) return NoFlags(errno) && (old & kKeptFlags) == 0;
  const unsigned wanted = (own & ~kKeptFlags) | (old & kKeptFlags);
  if (wanted == own) return true;
  int value = static_cast<int>(wanted);
  return ::ioctl(to, FS_IOC_SETFLAGS, &value) == 0 && FlagsOf(to, own) &&
         (own & kKeptFlags) == (old & kKeptFlags);
}

bool CopyAttributes(const std::string& from, int to) {
  std::string list;
  if (!Fetch(
          list, [&](char* b, std::size_t n) { return ::listxattr(from.c_str(), b, n); }, ENOTSUP)) {
    return false;
  }
  const std::vector<std::string> wanted = Names(list);
  if (!Fetch(
          list, [&](char* b, std::size_t n) { return ::flistxattr(to, b, n); }, ENOTSUP)) {
    return false;
  }
  for (const std::string& name : Names(list)) {
    if (std::find(wanted.begin(), wanted.end(), name) == wanted.end() &&
        ::fremovexattr(to, name.c_str()) != 0) {
      return false;
    }
  }
  std::string value;
  for (const std::string& name : wanted) {
    const auto get = [&](char* b, std::size_t n) {
      return ::getxattr(from.c_str(), name.c_str(), b, n);
    };
    if (!Fetch(value, get)) return false;
    if (::fsetxattr(to, name.c_str(), value.data(), value.size(), 0) != 0) return false;
  }
  return true;
}

}  // namespace kestal
