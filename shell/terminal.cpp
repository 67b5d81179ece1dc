#include "shell/terminal.h"

#include <ostream>

namespace kestal {

bool AnswerInfoRequest(std::span<const std::string> arguments, std::ostream& out) {
  if (arguments.size() != 1) return false;
  if (arguments[0] == "--help") {
    out << "Usage: kestal-notepad [name...]\n"
           "       kestal-notepad --help | --version\n";
  } else if (arguments[0] == "--version") {
    out << "Kestal Notepad 1.1\n";
  } else {
    return false;
  }
  out.flush();
  return true;
}

void ReportIgnoredArguments(std::span<const std::string> arguments, std::ostream& err) {
  for (const std::string& argument : IgnoredArguments(arguments, kStartUpRules)) {
    err << "kestal-notepad: " << argument
        << ": not opened: a name starts with \"/\" or a drive letter; give a full path, "
           "for example \"$PWD/"
        << argument << "\"\n";
  }
  err.flush();
}

}  // namespace kestal
