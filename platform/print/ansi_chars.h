// The characters drawn on paper for the bytes of a printed text: those the editor draws on screen.
#pragma once

#include <QString>
#include <string_view>

namespace kestal {

QString AnsiToText(std::string_view bytes);

}  // namespace kestal
