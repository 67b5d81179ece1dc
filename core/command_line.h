// The command-line file list: arguments the platform split at spaces are joined back into file
// names. An argument with a drive ("C:...") starts a new name; any other is glued to the last name
// with one space, or ignored while there is none.
#pragma once

#include <span>
#include <string>
#include <vector>

namespace kestal {

struct CommandLineRules {
  // Where paths name their own root ("/home/a.txt"), such an argument also starts a new name.
  bool rootedPathStartsName = false;
};

// Every argument is used, however many there are.
std::vector<std::string> JoinCommandLine(std::span<const std::string> arguments,
                                         CommandLineRules rules = {});

// The arguments JoinCommandLine leaves out: those before the first that starts a name, in order.
std::vector<std::string> IgnoredArguments(std::span<const std::string> arguments,
                                          CommandLineRules rules = {});

}  // namespace kestal
