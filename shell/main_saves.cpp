// Start-up: saves that an earlier editor was killed in the middle of are finished or undone before
// any file is opened, and the user is told once what each file now holds.
#include "core/save_note.h"
#include "shell/main_form.h"

namespace kestal {

void TMainForm::SettleUnfinishedSaves() {
  const std::vector<RepairedSave> repaired = RepairUnfinishedSaves();
  if (repaired.empty()) return;
  std::string text = "The editor was ended while saving. Each file below holds a whole text again:";
  for (const RepairedSave& save : repaired) {
    text += "\n" + save.target +
            (save.finished ? ": the text that was being saved" : ": its text from before that save");
  }
  app_.ShowMessage(text);
}

}  // namespace kestal
