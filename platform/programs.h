// Starting the two programs the editor's commands name, explorer.exe and control.exe, as the
// desktop's own file manager and settings program: found on PATH, started without a shell.
#pragma once

#include <string>

namespace kestal {

// What StartProgram returns, in the values the Explorer and Control Panel commands tell apart:
// out of memory, not found, or any value above 31 for a program that started.
inline constexpr int kStartOutOfMemory = 0;
inline constexpr int kStartNotFound = 2;
inline constexpr int kStarted = 33;  // any value above 31 means started

// Starts the stand-in for name ("explorer.exe": a file manager on the home folder; "control.exe":
// a settings program; the name's case does not matter), the first of a fixed list of well-known
// programs found in an absolute folder of PATH that starts; xdg-open only when xdg-mime names a
// default program for folders. kStartNotFound when none does, or for any other name.
int StartProgram(const std::string& name);

}  // namespace kestal
