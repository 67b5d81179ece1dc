// Start-up: saves that an earlier editor was killed in the middle of are finished or undone before
// any file is opened, and the user is told once what each file now holds.
#include <QPointer>
#include <utility>

#include "core/save_note.h"
#include "platform/text/text_control.h"
#include "shell/child_win.h"
#include "shell/document_recovery.h"
#include "shell/main_form.h"
#include "shell/recovery_session.h"

namespace kestal {
namespace {

// Opens the text a save was not let write as an unsaved document under its file's name. nullptr
// (and no window) when it cannot be read: it is then left for the next start.
TMDIChild* OpenKeptText(TMainForm& form, const RepairedSave& save) {
  TMDIChild& window = form.OpenChild(true, save.target);
  try {
    window.Memo1->Lines().LoadFromFile(save.keptText);
  } catch (const std::exception&) {
    window.CloseAgreed();
    return nullptr;
  }
  window.HasFile = true;
  window.Memo1->SetModified(true);
  return &window;
}

}  // namespace

void TMainForm::SettleUnfinishedSaves() {
  const std::vector<RepairedSave> repaired = RepairUnfinishedSaves();
  if (repaired.empty()) return;
  std::string text = "The editor was ended while saving. Each file below holds a whole text again:";
  std::vector<std::pair<const RepairedSave*, QPointer<TMDIChild>>> opened;
  for (const RepairedSave& save : repaired) {
    text += "\n" + save.target;
    if (!save.keptText.empty()) {
      TMDIChild* window = OpenKeptText(*this, save);
      const bool open = window != nullptr;
      if (open) opened.emplace_back(&save, window);
      text += open ? ": left as it is, since it changed or cannot be written; the text that was "
                     "being saved is open as an unsaved document"
                   : ": left as it is, since it changed or cannot be written; the text that was "
                     "being saved is kept for the next start";
      continue;
    }
    text += save.finished ? ": the text that was being saved" : ": its text from before that save";
  }
  // A text's copy in the state folder goes once this run's journal holds it; one that could not be
  // written leaves the copy for the next start.
  if (!opened.empty()) {
    Recovery().WriteAll();
    for (const auto& [save, window] : opened) {
      const DocumentRecovery* recovery = window ? Recovery().RecoveryOf(*window) : nullptr;
      if (recovery && !recovery->Failed()) DropKeptText(*save);
    }
  }
  app_.ShowMessage(text);
}

}  // namespace kestal
