// Start-up of the main window: the splash, then the files named on the command line and the unsaved
// text an ended run left, then the window becomes visible.
#include <QPushButton>
#include <filesystem>
#include <system_error>

#include "core/command_line.h"
#include "core/document_text.h"
#include "core/work_progress.h"
#include "platform/base/drive_map.h"
#include "shell/about_box.h"
#include "shell/main_form.h"
#include "shell/recovery_session.h"
#include "shell/terminal.h"

namespace kestal {
namespace {

// A file of that name exists; a folder does not count.
bool FileExists(const std::string& name) {
  std::error_code error;
  const auto status = std::filesystem::status(ResolveDriveName(name), error);
  return !error && std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

}  // namespace

void TMainForm::Start(const std::vector<std::string>& arguments) {
  app_.Run([&] { FormShow(arguments); });
  show();
}

void TMainForm::FormShow(const std::vector<std::string>& arguments) {
  AboutBox().Button1->setEnabled(false);
  AboutBox().SetTimerEnabled(true);
  AboutBox().ShowModal();
  SettleUnfinishedSaves();
  for (const std::string& name : JoinCommandLine(arguments, kStartUpRules)) {
    if (!FileExists(name)) {
      app_.ShowMessage("File " + name + " no found");
      continue;
    }
    try {
      OpenChild(false, name);
    } catch (const WorkCancelled&) {
      // A start-up file whose open was stopped is left out; the others still open.
    }
  }
  if (arguments.empty()) OpenChild(true, UntitledName(UntitledKind::StartUp, ChildCount()));
  recovery_->BringBackUnsavedText();
}

}  // namespace kestal
