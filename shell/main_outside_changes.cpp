// A document's file that another program changed on disk since the editor read or saved it: when
// the document's window becomes active the user is asked whether to load the new text, once for
// each change, and a Save over such a file asks first. An unchanged file asks nothing.
#include <QApplication>
#include <QPointer>
#include <QTimer>

#include "platform/base/drive_map.h"
#include "platform/text/text_control.h"
#include "shell/file_change_texts.h"
#include "shell/main_form.h"
#include "shell/titles.h"

namespace kestal {

void TMainForm::NoteFileState(TMDIChild& window, const std::optional<FileState>& state) {
  window.DiskFile = state;
  window.ToldOfChange.reset();
}

// Activation comes in the middle of other events (a window closing, a dialog going away): the
// question waits until they are done.
void TMainForm::ScheduleOutsideChangeCheck() {
  if (outsideCheckPending_) return;
  outsideCheckPending_ = true;
  QTimer::singleShot(0, this, [this] {
    outsideCheckPending_ = false;
    app_.Run([this] { CheckOutsideChange(); });
  });
}

void TMainForm::CheckOutsideChange() {
  if (askingOutsideChange_ || QApplication::activeModalWidget() || !isActiveWindow()) return;
  TMDIChild* window = ActiveChild();
  if (!window || !window->HasFile || !window->DiskFile) return;
  // A worker reading or writing a document leaves its files alone until it is done.
  if (AnyDocumentWorking()) return;
  const std::string path = window->Path();
  const std::optional<FileState> now = ReadFileState(path);
  if (!ChangedSince(*window->DiskFile, now)) return;
  if (window->ToldOfChange && !ChangedSince(*window->ToldOfChange, now)) return;
  window->ToldOfChange = now;
  QPointer<TMDIChild> asked(window);
  askingOutsideChange_ = true;
  const Answer answer = app_.dialogs().AskYesNo(
      kCaption, WithName(kLoadChangedFileQuestion, window->Caption()), Answer::Yes);
  askingOutsideChange_ = false;
  if (answer != Answer::Yes || !asked || asked->Closing() || !asked->HasFile) return;
  const std::optional<FileState> read = ReadFileState(path);
  asked->Memo1->ReloadFromFile(asked->Path(), asked->Caption());
  NoteFileState(*asked, read);
}

bool TMainForm::MaySaveOver(TMDIChild& window) {
  if (!window.DiskFile) return true;
  const std::optional<FileState> now = ReadFileState(window.Path());
  if (!ChangedSince(*window.DiskFile, now)) return true;
  window.ToldOfChange = now;
  return app_.dialogs().AskYesNo(kCaption, WithName(kSaveOverChangedFileQuestion, window.Caption()),
                                 Answer::No) == Answer::Yes;
}

}  // namespace kestal
