/*
 * Finds the editor's state folder from the environment and, on request, creates it one path
 * component at a time, with an empty string standing for failure throughout.
 */
#include "core/state_folder.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

namespace kestal {
namespace {

bool MakeFolder(const std::string& path, mode_t mode) {
  if (::mkdir(path.c_str(), mode) == 0) return true;
  struct stat st{};
  // A name that exists will do only if it leads to a folder; stat follows links, so a link to a
  // folder counts.
  return errno == EEXIST && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Creates every missing folder of path; the ones made get mode.
bool MakeFolders(const std::string& path, mode_t mode) {
  // The search starts at 1 to pass over the root's slash: "/a/b" makes "/a" here and "/a/b" after
  // the loop.
  for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
       slash = path.find('/', slash + 1)) {
    if (!MakeFolder(path.substr(0, slash), mode)) return false;
  }
  return MakeFolder(path, mode);
}

std::string StateHome() {
  // The XDG rule: a relative value is invalid and is ignored.
  if (const char* state = std::getenv("XDG_STATE_HOME"); state && state[0] == '/') return state;
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/state";
  return {};
}

}  // namespace

std::string StateFolderPath() {
  std::string home = StateHome();
  return home.empty() ? home : home + "/kestal-notepad";
}

std::string EnsureStateFolder(const std::string& sub) {
  std::string folder = StateFolderPath();
  if (folder.empty() || !MakeFolders(folder, 0700)) return {};
  ::chmod(folder.c_str(), 0700);
  if (sub.empty()) return folder;
  std::string path = folder + "/" + sub;
  if (!MakeFolders(path, 0700)) return {};
  return path;
}

}  // namespace kestal
