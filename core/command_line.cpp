// Joining the command-line arguments back into file names.
#include "core/command_line.h"

#include <algorithm>

namespace kestal {
namespace {

bool StartsName(const std::string& argument, CommandLineRules rules) {
  // The size test comes first so that argument[1] is never read from a shorter argument; any first
  // character before the colon counts, so "1:x" starts a name too.
  return (argument.size() >= 2 && argument[1] == ':') ||
         (rules.rootedPathStartsName && argument.starts_with('/'));
}

}  // namespace

std::vector<std::string> JoinCommandLine(std::span<const std::string> arguments,
                                         CommandLineRules rules) {
  std::vector<std::string> names;
  for (const std::string& argument : arguments) {
    if (StartsName(argument, rules)) {
      names.push_back(argument);
    } else if (!names.empty()) {
      // "C:\My", "file.txt" gives "C:\My file.txt".
      names.back() += ' ';
      names.back() += argument;
    }
  }
  return names;
}

std::vector<std::string> IgnoredArguments(std::span<const std::string> arguments,
                                          CommandLineRules rules) {
  // Must use the same test as JoinCommandLine; with no match, first is the end and all arguments
  // are returned.
  const auto first =
      std::find_if(arguments.begin(), arguments.end(),
                   [&](const std::string& argument) { return StartsName(argument, rules); });
  return {arguments.begin(), first};
}

}  // namespace kestal
