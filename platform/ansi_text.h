// Typed text (passwords, find texts) into the documents' single-byte code page, the bytes the editor
// searches for and keys with. A character the code page cannot hold becomes "?".
#pragma once

#include <QList>
#include <QString>
#include <string>

namespace kestal {

std::string ToAnsi(const QString& text);

}  // namespace kestal
