// Another program's text on the clipboard or the PRIMARY selection, read over an X connection of
// its own. The application's connection reads a selection on the window's thread and holds it
// until the last byte has come, however large the text; this one can run on a worker thread while
// the windows go on.
#pragma once

#include <QClipboard>
#include <QString>
#include <chrono>
#include <optional>

namespace kestal {

// Whether the application runs on an X display that ReadForeignSelection can reach.
bool CanReadForeignSelection();

// The text the owner of mode's selection offers (UTF-8, or Latin-1 where it offers only that):
// empty when it offers none or there is no owner. nullopt when no connection can be made, or the
// owner stops answering for quiet (the text is then read the application's way, or not at all).
std::optional<QString> ReadForeignSelection(QClipboard::Mode mode, std::chrono::milliseconds quiet);

}  // namespace kestal
