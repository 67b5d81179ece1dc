// Start-up: saves that an earlier editor was killed in the middle of are finished or undone before
// any file is opened, and the user is told once what each file now holds.
#include <cerrno>

#include "core/save_note.h"
#include "core/state_folder.h"
#include "shell/main_form.h"
#include "shell/recovery_texts.h"

namespace kestal {

void TMainForm::SettleUnfinishedSaves() {
  const std::vector<RepairedSave> repaired = RepairUnfinishedSaves();
  std::string text;
  if (!repaired.empty()) {
    text = "The editor was ended while saving. Each file below holds a whole text again:";
    for (const RepairedSave& save : repaired) {
      text += "\n" + save.target + (save.finished ? ": the text that was being saved"
                                                  : ": its text from before that save");
    }
  }
  // A saves folder that fails its checks is named here; a state folder that does is named with
  // the recovery's message.
  const StateFolder saves = OpenStateFolder("saves", false);
  const bool missing = saves.check.fault == StateFault::System && saves.check.error == ENOENT;
  if (!saves.fd && !missing && saves.check.path.ends_with("/saves")) {
    if (!text.empty()) text += "\n\n";
    text += recovery_texts::LevelNotUsed(saves.check);
  }
  if (!text.empty()) app_.ShowMessage(text);
}

}  // namespace kestal
