// The commands that are a single step on the active document window or the main window: close,
// exit, the clipboard and undo, Mark all, Wordwrap, help, about, and the external programs.
#include <QAction>
#include <QPushButton>

#include "platform/programs.h"
#include "platform/text/text_control.h"
#include "shell/about_box.h"
#include "shell/child_win.h"
#include "shell/main_form.h"

namespace kestal {

void TMainForm::FileCloseItemClick() {
  if (TMDIChild* child = ActiveChild()) child->close();
}

void TMainForm::FileExitItemClick() {
  close();
}

void TMainForm::ngra1Click() {
  if (TMDIChild* child = ActiveChild()) child->Memo1->Undo();
}

void TMainForm::CutItemClick() {
  if (TMDIChild* child = ActiveChild()) child->Memo1->CutToClipboard();
}

void TMainForm::CopyItemClick() {
  if (TMDIChild* child = ActiveChild()) child->Memo1->CopyToClipboard();
}

void TMainForm::PasteItemClick() {
  if (TMDIChild* child = ActiveChild()) child->Memo1->PasteFromClipboard();
}

void TMainForm::Markeraallt1Click() {
  if (TMDIChild* child = ActiveChild()) child->Memo1->SelectAll();
}

// The check mark is one for the program; the menu has already inverted it, so the active window
// takes the opposite of the mark it had, whatever its own state.
void TMainForm::Wordwrap1Click() {
  if (TMDIChild* child = ActiveChild()) child->Memo1->SetWordWrap(Item("Wordwrap1")->isChecked());
}

void TMainForm::Hjlpavsnitt1Click() {
  helpViewer_.ShowHelpContents("kespad.hlp");
}

void TMainForm::HelpAboutItemClick() {
  AboutBox().Button1->setEnabled(true);
  AboutBox().SetTimerEnabled(false);
  AboutBox().ShowModal();
}

void TMainForm::SpeedButton5Click() {
  StartExternal("explorer.exe", "Culd not find c:\\windows\\explorer.exe");
}

void TMainForm::SpeedButton6Click() {
  StartExternal("control.exe", "Could not find c:\\windows\\control.exe");
}

void TMainForm::StartExternal(const char* program, const char* missingMessage) {
  const int result = StartProgram(program);
  if (result == 0)
    app_.ShowMessage("No enough memory");
  else if (result == 2 || result == 3)
    app_.ShowMessage(missingMessage);
}

}  // namespace kestal
