#include "platform/base/drive_map.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

namespace kestal {
namespace {

namespace fs = std::filesystem;

std::string WinePrefix() {
  if (const char* prefix = std::getenv("WINEPREFIX"); prefix && *prefix) return prefix;
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : "") + "/.wine";
}

bool IsDirectory(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

bool SameIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) {
      return c >= 'A' && c <= 'Z' ? static_cast<char>(c | 0x20) : c;
    };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The entry of folder that component names: itself when it exists, else the one that matches it
// ignoring case (the smallest such name, so the choice is stable), else component unchanged.
std::string FindEntry(const std::string& folder, const std::string& component) {
  std::error_code ec;
  if (fs::exists(fs::symlink_status(folder + "/" + component, ec))) return component;
  std::string best;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string entry = it->path().filename().string();
    if (SameIgnoringAsciiCase(entry, component) && (best.empty() || entry < best)) best = entry;
  }
  return best.empty() ? component : best;
}

// The components of a DOS path: "\" and "/" both separate, "." is dropped, ".." goes up but never
// above the drive's root, as on the drive itself.
std::vector<std::string> Components(std::string_view path) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find_first_of("\\/", start), path.size());
    const std::string_view part = path.substr(start, end - start);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.emplace_back(part);
    }
    start = end + 1;
  }
  return parts;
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
  std::string path = prefix + "/dosdevices/" + letter + ":";
  if (!IsDirectory(path)) {
    if (letter != 'c' || !IsDirectory(prefix + "/drive_c")) return name;
    path = prefix + "/drive_c";
  }
  bool folderExists = true;
  for (const std::string& component : Components(std::string_view(name).substr(2))) {
    const std::string entry = folderExists ? FindEntry(path, component) : component;
    path += "/" + entry;
    folderExists = folderExists && IsDirectory(path);
  }
  return path;
}

}  // namespace kestal
