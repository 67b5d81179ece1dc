// The questions about a document whose file another program changed on disk since the editor read
// or saved it, named together; "%s" stands for the document's name.
#pragma once

#include <string>
#include <string_view>

namespace kestal {

// When the document's window becomes active: Yes loads the file's new text.
inline constexpr char kLoadChangedFileQuestion[] =
    "%s has been changed by another program. Load the new text?";
// Before Save writes over it: No leaves the file and the document as they are.
inline constexpr char kSaveOverChangedFileQuestion[] =
    "%s has been changed by another program. Save over it?";

inline std::string WithName(std::string_view text, const std::string& name) {
  std::string out(text);
  if (const std::size_t at = out.find("%s"); at != std::string::npos) out.replace(at, 2, name);
  return out;
}

}  // namespace kestal
