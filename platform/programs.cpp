#include "platform/programs.h"

#include <unistd.h>

#include <QDir>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <span>
#include <string_view>
#include <system_error>

namespace kestal {
namespace {

struct Candidate {
  const char* program;
  bool homeFolder;  // gets the home folder as its one argument
};

constexpr Candidate kFileManagers[] = {
    {"xdg-open", true}, {"nautilus", true}, {"dolphin", true}, {"thunar", true},
    {"nemo", true},     {"caja", true},     {"pcmanfm", true}, {"pcmanfm-qt", true},
};

constexpr Candidate kSettingsPrograms[] = {
    {"gnome-control-center", false},   {"systemsettings", false},
    {"xfce4-settings-manager", false}, {"cinnamon-settings", false},
    {"mate-control-center", false},    {"lxqt-config", false},
};

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Only absolute folders: an empty or relative entry of PATH would start whatever program of that
// name lies in the current folder.
std::string FindOnPath(std::string_view program) {
  const char* path = std::getenv("PATH");
  std::string_view rest = path ? path : "";
  while (!rest.empty()) {
    const std::size_t end = std::min(rest.find(':'), rest.size());
    const std::string_view folder = rest.substr(0, end);
    rest.remove_prefix(std::min(end + 1, rest.size()));
    if (folder.empty() || folder.front() != '/') continue;
    std::string candidate = std::string(folder) + "/" + std::string(program);
    std::error_code ec;
    if (std::filesystem::is_regular_file(candidate, ec) && access(candidate.c_str(), X_OK) == 0)
      return candidate;
  }
  return {};
}

// xdg-open is detached at once and only then finds out that no program opens folders, when no
// message can tell the user any more; so it is used only when the desktop names one.
bool DesktopOpensFolders() {
  const std::string query = FindOnPath("xdg-mime");
  if (query.empty()) return false;
  QProcess process;
  process.start(QString::fromLocal8Bit(query), {"query", "default", "inode/directory"});
  if (!process.waitForFinished(1000)) {
    process.kill();
    process.waitForFinished(1000);
    return false;
  }
  return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0 &&
         !process.readAllStandardOutput().trimmed().isEmpty();
}

int StartFirst(std::span<const Candidate> candidates) {
  for (const Candidate& candidate : candidates) {
    const std::string found = FindOnPath(candidate.program);
    if (found.empty()) continue;
    if (std::string_view(candidate.program) == "xdg-open" && !DesktopOpensFolders()) continue;
    QStringList arguments;
    if (candidate.homeFolder) arguments << QDir::homePath();
    if (QProcess::startDetached(QString::fromLocal8Bit(found), arguments)) return kStarted;
  }
  return kStartNotFound;
}

}  // namespace

int StartProgram(const std::string& name) {
  try {
    const std::string program = Lower(name);
    if (program == "explorer.exe") return StartFirst(kFileManagers);
    if (program == "control.exe") return StartFirst(kSettingsPrograms);
    return kStartNotFound;
  } catch (const std::bad_alloc&) {
    return kStartOutOfMemory;
  }
}

}  // namespace kestal
