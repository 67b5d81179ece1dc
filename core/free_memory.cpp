#include "core/free_memory.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

namespace kestal {
namespace {

// The value of a "Name: N kB" line of /proc/meminfo, in bytes.
bool MemInfo(const char* name, std::uint64_t& bytes) {
  std::ifstream in("/proc/meminfo");
  std::string key;
  std::uint64_t kb = 0;
  std::string unit;
  while (in >> key >> kb >> unit) {
    if (key == name) {
      bytes = kb * 1024;
      return true;
    }
  }
  return false;
}

// A control group's limit file holds a number of bytes or "max".
bool NumberIn(const std::string& path, std::uint64_t& value) {
  std::ifstream in(path);
  std::string text;
  if (!(in >> text) || text.empty() || text.find_first_not_of("0123456789") != std::string::npos) {
    return false;
  }
  std::istringstream(text) >> value;
  return true;
}

// Room left under the memory limit of the control group the program runs in: a version 2 group
// ("0::/path") or the memory controller's group of version 1 ("N:memory:/path").
bool GroupRoom(std::uint64_t& room) {
  std::ifstream in("/proc/self/cgroup");
  std::string line;
  while (std::getline(in, line)) {
    std::string folder;
    std::string limitFile;
    std::string usedFile;
    if (line.rfind("0::", 0) == 0) {
      folder = "/sys/fs/cgroup" + line.substr(3);
      limitFile = "/memory.max";
      usedFile = "/memory.current";
    } else if (const std::size_t at = line.find(":memory:"); at != std::string::npos) {
      folder = "/sys/fs/cgroup/memory" + line.substr(at + 8);
      limitFile = "/memory.limit_in_bytes";
      usedFile = "/memory.usage_in_bytes";
    } else {
      continue;
    }
    std::uint64_t limit = 0;
    std::uint64_t used = 0;
    if (NumberIn(folder + limitFile, limit) && NumberIn(folder + usedFile, used)) {
      room = limit > used ? limit - used : 0;
      return true;
    }
  }
  return false;
}

}  // namespace

std::uint64_t FreeMemory() {
  std::uint64_t free = 0;
  if (!MemInfo("MemAvailable:", free)) {
    const long pages = ::sysconf(_SC_AVPHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages > 0 && pageSize > 0) {
      free = static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
    }
  }
  std::uint64_t room = 0;
  if (GroupRoom(room)) free = std::min(free, room);
  return free;
}

}  // namespace kestal
