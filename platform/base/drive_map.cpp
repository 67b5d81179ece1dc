#include "platform/base/drive_map.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace kestal {
namespace {

std::string WinePrefix() {
  if (const char* prefix = std::getenv("WINEPREFIX"); prefix && *prefix) return prefix;
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : "") + "/.wine";
}

bool IsDirectory(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_directory(path, ec);
}

}  // namespace

bool HasDriveLetter(const std::string& name) {
  if (name.size() < 2 || name[1] != ':') return false;
  const char c = name[0];
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

std::string ResolveDriveName(const std::string& name) {
  if (!HasDriveLetter(name)) return name;
  const char letter = static_cast<char>(name[0] | 0x20);
  const std::string prefix = WinePrefix();
  std::string root = prefix + "/dosdevices/" + letter + ":";
  if (!IsDirectory(root)) {
    if (letter != 'c' || !IsDirectory(prefix + "/drive_c")) return name;
    root = prefix + "/drive_c";
  }
  std::string rest = name.substr(2);
  for (char& c : rest)
    if (c == '\\') c = '/';
  if (!rest.empty() && rest.front() == '/') rest.erase(0, 1);
  return rest.empty() ? root : root + "/" + rest;
}

}  // namespace kestal
