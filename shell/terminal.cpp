/*
 * Prints the start-up answers and the complaints about left-out arguments, each to a stream the
 * caller hands in. A sole argument is compared exactly with the two options, and the returned bool
 * tells the caller whether it was answered. The complaints are worked out by the rules in
 * kStartUpRules, and both functions flush what they wrote.
 */
#include "shell/terminal.h"

#include <ostream>

namespace kestal {
namespace {

constexpr char kUsage[] =
    "Usage: kestal-notepad [name...]\n"
    "       kestal-notepad --help | --version\n"
    "\n"
    "Opens each named file in a document window of its own; with no arguments,\n"
    "one empty document.\n"
    "\n"
    "A name with spaces may come as several arguments, and the arguments are\n"
    "joined into names: one that begins with \"/\" or a drive letter (such as C:)\n"
    "starts a new name, and every other one is added to the name before it after\n"
    "one space. So\n"
    "  kestal-notepad /home/ann/My Letter.txt\n"
    "opens \"/home/ann/My Letter.txt\". A name that is not a full path opens nothing\n"
    "and is named on standard error: a name starts with \"/\" or a drive letter;\n"
    "give a full path, for example \"$PWD/notes.txt\".\n"
    "\n"
    "--help and --version are options only as the one argument; beside others\n"
    "they are names. More in man kestal-notepad.\n";

}  // namespace

bool AnswerInfoRequest(std::span<const std::string> arguments, std::ostream& out) {
  if (arguments.size() != 1) return false;
  if (arguments[0] == "--help") {
    out << kUsage;
  } else if (arguments[0] == "--version") {
    out << "Kestal Notepad 1.1\n";
  } else {
    // Nothing has been written by this point, so a lone file name leaves out untouched.
    return false;
  }
  out.flush();
  return true;
}

void ReportIgnoredArguments(std::span<const std::string> arguments, std::ostream& err) {
  // With these rules the arguments rel, --help, /a, b give two lines, for rel and --help; b
  // belongs to the name /a and is not reported.
  for (const std::string& argument : IgnoredArguments(arguments, kStartUpRules)) {
    err << "kestal-notepad: " << argument
        << ": not opened: a name starts with \"/\" or a drive letter; give a full path, "
           "for example \"$PWD/"
        << argument << "\"\n";
  }
  err.flush();
}

}  // namespace kestal
