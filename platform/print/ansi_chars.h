// The characters drawn for the bytes of a printed text (Windows-1252; control bytes as their
// control pictures, so that nothing is invisible on paper).
#pragma once

#include <QString>
#include <string_view>

namespace kestal {

QString AnsiToText(std::string_view bytes);

}  // namespace kestal
