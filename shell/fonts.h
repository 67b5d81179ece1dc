// The two fonts the windows are designed with and their Linux substitutes: "MS Sans Serif" 11 px
// for the frame and dialogs, "System" 13 px for the documents.
#pragma once

#include <QFont>

namespace kestal {

// Registers the substitutes once; call before the first window is created.
void InstallFontSubstitutes();

QFont SansSerifFont();
QFont SystemFont();

}  // namespace kestal
