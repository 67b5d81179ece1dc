// Names with drive letters ("c:\config.sys") on a system without drives: they are resolved through
// the Wine drive map, the standard place a Linux machine keeps its DOS drives.
#pragma once

#include <string>

namespace kestal {

// The file-system path for a name as the user or the program wrote it. "X:..." maps to
// $WINEPREFIX/dosdevices/x: (for C also $WINEPREFIX/drive_c), $WINEPREFIX defaulting to ~/.wine,
// with backslashes made slashes. As on the drive itself, names match ignoring the case of A to Z
// and ".." stops at the drive's root. Any other name, or a drive that is not mapped, comes back
// as is.
std::string ResolveDriveName(const std::string& name);

// True when name has the drive-letter form: a letter, then ":".
bool HasDriveLetter(const std::string& name);

}  // namespace kestal
