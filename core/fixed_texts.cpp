// The untitled captions and the building of the HTML skeleton.
#include "core/fixed_texts.h"

namespace kestal {

std::string UntitledName(UntitledKind kind, std::int64_t openCount) {
  switch (kind) {
    case UntitledKind::StartUp:
      return "No name";
    case UntitledKind::New:
      // With no windows open the caption is "No name 1".
      return "No name " + std::to_string(openCount + 1);
    case UntitledKind::NewHtml:
      return "New.htm " + std::to_string(openCount + 1);
  }
  // Reached only by a value outside the enumerators.
  return {};
}

void BuildHtmlSkeleton(LineList& lines) {
  // The list must be empty on entry, since the Put calls below address lines from 0.
  for (std::size_t i = 0; i < HtmlSkeleton.size(); ++i) lines.Add("");
  for (std::size_t i = 0; i < HtmlSkeleton.size(); ++i) {
    lines.Put(static_cast<LineIndex>(i), HtmlSkeleton[i]);
  }
}

}  // namespace kestal
