// The editor's own folder under the user's state folder ($XDG_STATE_HOME, default
// ~/.local/state): where unsaved text and unfinished saves are kept so that a kill costs nothing.
#pragma once

#include <string>

namespace kestal {

// The folder's path, "<state home>/kestal-notepad"; nothing is created. Empty when neither
// $XDG_STATE_HOME (absolute) nor $HOME is set.
std::string StateFolderPath();

// StateFolderPath() joined with sub (which may be empty), created as needed with mode 0700; an
// existing folder of the editor's own is narrowed to 0700. Returns the path, or an empty string
// when it cannot be made (no home, a read-only home, a name taken by a file).
std::string EnsureStateFolder(const std::string& sub = {});

}  // namespace kestal
