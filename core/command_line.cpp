// Joining the command-line arguments back into file names.
#include "core/command_line.h"

namespace kestal {

std::vector<std::string> JoinCommandLine(std::span<const std::string> arguments,
                                         CommandLineRules rules) {
  std::vector<std::string> names;
  for (const std::string& argument : arguments) {
    const bool startsName = (argument.size() >= 2 && argument[1] == ':') ||
                            (rules.rootedPathStartsName && argument.starts_with('/'));
    if (startsName) {
      names.push_back(argument);
    } else if (!names.empty()) {
      names.back() += ' ';
      names.back() += argument;
    }
  }
  return names;
}

}  // namespace kestal
