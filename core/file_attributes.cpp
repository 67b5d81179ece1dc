/*
 * Makes one file's extended attributes match another's. CopyAttributes lists the source's names,
 * strips the target of names not among them, then copies each value across. Lists and values both
 * come through Fetch, and the first failure ends the work, leaving the target partly changed.
 */
#include "core/file_attributes.h"

#include <sys/xattr.h>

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

}  // namespace

bool CopyAttributes(const std::string& from, int to) {
  std::string list;
  if (!Fetch(list, [&](char* b, std::size_t n) { return ::listxattr(from.c_str(), b, n); },
             ENOTSUP)) {
    return false;
  }
  // The names are copied out here because list is reused for the target's.
  const std::vector<std::string> wanted = Names(list);
  if (!Fetch(list, [&](char* b, std::size_t n) { return ::flistxattr(to, b, n); }, ENOTSUP)) {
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
