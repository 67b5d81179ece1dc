// Taking in a file's text in place of the document's as one step that Undo takes back: the text
// another program wrote to the document's file.
#include <filesystem>

#include "core/text_file.h"
#include "platform/text/text_control.h"

namespace kestal {

void TextControl::ReloadFromFile(const std::string& path, const std::string& shownName) {
  std::error_code unknown;
  const std::uintmax_t size = std::filesystem::file_size(path, unknown);
  SplitText text;
  RunStoreWork(unknown ? 0 : size, [&] { text = ReadTextFile(path, shownName, ReadRoom::None); });
  const TextPos caret = Caret();
  Edit(0, Length(), text, EditKind::Other);
  SetSelection(caret, caret);
  EnsureCaretVisible();
  SetModified(false);
}

}  // namespace kestal
