// The file commands of the main window.
#include "core/document_text.h"
#include "shell/main_form.h"

namespace kestal {

void TMainForm::FileNewItemClick() {
  OpenChild(true, UntitledName(UntitledKind::New, ChildCount()));
}

}  // namespace kestal
