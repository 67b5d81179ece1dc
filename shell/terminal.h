// What the editor says on the terminal it was started from, before any window: the usage for a
// sole --help, the version for a sole --version, and every argument the joining of the command
// line leaves out, with the hint that would have made it a name.
#pragma once

#include <iosfwd>
#include <span>
#include <string>

#include "core/command_line.h"

namespace kestal {

// How the start-up joins the command line into names.
inline constexpr CommandLineRules kStartUpRules{.rootedPathStartsName = true};

// Writes the usage or the version to out when the arguments are only "--help" or "--version";
// true then, and the program ends without a window. Any other arguments are names.
bool AnswerInfoRequest(std::span<const std::string> arguments, std::ostream& out);

// One line on err for each argument the joining leaves out.
void ReportIgnoredArguments(std::span<const std::string> arguments, std::ostream& err);

}  // namespace kestal
