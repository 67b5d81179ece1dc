// The fixed texts new documents are made from: the untitled captions, the HTML skeleton and the
// list of system configuration files.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/line_list.h"

namespace kestal {

enum class UntitledKind {
  StartUp,  // the one document shown when the command line names nothing
  New,
  NewHtml,
};

// The caption of a new, empty document; openCount is the number of document windows open before
// it is created.
std::string UntitledName(UntitledKind kind, std::int64_t openCount);

inline constexpr std::array<std::string_view, 10> HtmlSkeleton = {
    "<HTML>",
    "<HEAD>",
    "<TITLE> </TITLE>",
    "<META NAME=\"Author\" CONTENT=\"   \">",
    "<META NAME=\"KeyWords\" CONTENT=\"  \">",
    "</HEAD>",
    "<BODY>",
    "  ",
    "</BODY>",
    "</HTML>",
};

inline constexpr std::array<std::string_view, 4> SystemFileList = {
    "c:\\windows\\system.ini",
    "c:\\windows\\win.ini",
    "c:\\config.sys",
    "c:\\autoexec.bat",
};

// Fills an empty document with the skeleton: ten Add("") and then one Put per line, so that every
// line, the last included, ends with a break.
void BuildHtmlSkeleton(LineList& lines);

}  // namespace kestal
