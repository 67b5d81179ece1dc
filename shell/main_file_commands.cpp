// The file commands of the main window: New, New HTML, Open, Save and Save as, System files, and
// the opening of files dropped on the main window.
#include "core/document_text.h"
#include "platform/text/text_control.h"
#include "shell/child_win.h"
#include "shell/main_form.h"

namespace kestal {

void TMainForm::FileNewItemClick() {
  OpenChild(true, UntitledName(UntitledKind::New, ChildCount()));
}

void TMainForm::SpeedButton12Click() {
  TMDIChild& child = OpenChild(true, UntitledName(UntitledKind::NewHtml, ChildCount()));
  BuildHtmlSkeleton(child.Memo1->Lines());
}

void TMainForm::FileOpenItemClick() {
  if (!app_.dialogs().OpenFile(OpenDialog)) return;
  TMDIChild& child = OpenChild(false, OpenDialog.fileName);
  OfferDecode(child);
}

// One handler for Save, Save as and the toolbar Save: only Save as asks for a name.
void TMainForm::FileSaveItemClick() {
  TMDIChild* child = ActiveChild();
  if (!child) return;
  SaveDocument(*child, sender() == Item("FileSaveAsItem"));
}

// A file that fails to open ends the command: the files after it are not opened.
void TMainForm::Systemfiler1Click() {
  for (std::string_view path : SystemFileList) OpenChild(false, std::string(path));
}

// The drop has been released before its files open; a file that fails to open ends the drop.
void TMainForm::DropFiles(const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    TMDIChild& child = OpenChild(false, name);
    OfferDecode(child);
  }
}

void TMainForm::DragAcceptFiles(bool accept) {
  if (!dropTarget_) {
    if (!accept) return;
    dropTarget_ = std::make_unique<FileDropTarget>(
        this,
        [this](const std::vector<std::string>& names) { app_.Run([&] { DropFiles(names); }); });
  }
  dropTarget_->SetEnabled(accept);
}

}  // namespace kestal
