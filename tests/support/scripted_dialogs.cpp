/*
 * Stands in for the user: a test queues replies, and each dialog call builds a ShownDialog and
 * passes it to Take, which records it and hands back the front reply if the kinds match. The
 * dialog methods turn that reply into their result and treat a null one as a cancel, so a test
 * with a wrong script fails but keeps running. Replies are matched strictly in order, so they must
 * be queued in the order the dialogs will come up. The find dialog bypasses the queue: it is
 * driven directly through Find(), and it and its maker clear their pointers to each other on
 * destruction.
 */
#include "tests/support/scripted_dialogs.h"

#include <gtest/gtest.h>

#include <QPrinter>
#include <filesystem>

namespace kestal::testing {

const char* KindName(DialogKind kind) {
  switch (kind) {
    case DialogKind::Ask:
      return "question";
    case DialogKind::Message:
      return "message";
    case DialogKind::Error:
      return "error box";
    case DialogKind::Password:
      return "password box";
    case DialogKind::OpenFile:
      return "Open dialog";
    case DialogKind::SaveFile:
      return "Save dialog";
    case DialogKind::Print:
      return "print dialog";
  }
  // Reached only for a value outside the enumerators.
  return "dialog";
}

ScriptedDialogs::~ScriptedDialogs() {
  // Leftover replies mean that an expected dialog never came up, or that one of another kind came
  // up in its place.
  for (const Reply& reply : queue_)
    ADD_FAILURE() << "an answer for a " << KindName(reply.kind) << " was queued but never used";
  // The caller owns the find dialog and may keep it longer than this object; without an owner its
  // destructor leaves find_ alone.
  if (find_) find_->owner_ = nullptr;
}

void ScriptedDialogs::AnswerAsk(Answer answer) {
  queue_.push_back({.kind = DialogKind::Ask, .answer = answer});
}
void ScriptedDialogs::AcknowledgeMessage() {
  queue_.push_back({.kind = DialogKind::Message});
}
void ScriptedDialogs::AcknowledgeError() {
  queue_.push_back({.kind = DialogKind::Error});
}
void ScriptedDialogs::AnswerPassword(std::string password) {
  queue_.push_back({.kind = DialogKind::Password, .text = std::move(password)});
}
void ScriptedDialogs::CancelPassword() {
  // confirmed defaults to true in Reply, so only the cancelling methods set it.
  queue_.push_back({.kind = DialogKind::Password, .confirmed = false});
}
void ScriptedDialogs::ChooseOpenFile(std::string path, int filterIndex) {
  queue_.push_back(
      {.kind = DialogKind::OpenFile, .text = std::move(path), .filterIndex = filterIndex});
}
void ScriptedDialogs::CancelOpenFile() {
  queue_.push_back({.kind = DialogKind::OpenFile, .confirmed = false});
}
void ScriptedDialogs::ChooseSaveFile(std::string path, int filterIndex) {
  queue_.push_back(
      {.kind = DialogKind::SaveFile, .text = std::move(path), .filterIndex = filterIndex});
}
void ScriptedDialogs::CancelSaveFile() {
  queue_.push_back({.kind = DialogKind::SaveFile, .confirmed = false});
}
void ScriptedDialogs::PrintToPdf(std::string path) {
  queue_.push_back({.kind = DialogKind::Print, .text = std::move(path)});
}
void ScriptedDialogs::CancelPrint() {
  queue_.push_back({.kind = DialogKind::Print, .confirmed = false});
}

// Gives a static placeholder when nothing was shown, so the caller has something valid to read
// after the failure. Otherwise the reference points into shown_ and may dangle after the next
// dialog or ClearShown.
const ShownDialog& ScriptedDialogs::Last() const {
  static const ShownDialog none{.kind = DialogKind::Message, .text = "(no dialog was shown)"};
  if (shown_.empty()) {
    ADD_FAILURE() << "no dialog was shown";
    return none;
  }
  return shown_.back();
}

const ScriptedDialogs::Reply* ScriptedDialogs::Take(ShownDialog shown) {
  // Recorded before any check, so unexpected dialogs appear in Shown() as well.
  shown_.push_back(std::move(shown));
  const ShownDialog& dialog = shown_.back();
  if (queue_.empty()) {
    ADD_FAILURE() << "unexpected " << KindName(dialog.kind) << " \"" << dialog.title << "\": \""
                  << dialog.text << "\" (no answer queued)";
    return nullptr;
  }
  // A reply of the wrong kind stays at the front. With Message then Ask queued, an error box fails
  // the test and gets no reply, and a message box after it still takes the Message.
  if (queue_.front().kind != dialog.kind) {
    ADD_FAILURE() << "unexpected " << KindName(dialog.kind) << " \"" << dialog.title << "\": \""
                  << dialog.text << "\" (the next answer is for a " << KindName(queue_.front().kind)
                  << ")";
    return nullptr;
  }
  // Moved into a member because pop_front destroys the queue's element. The returned pointer
  // therefore holds only until the next successful Take overwrites current_.
  current_ = std::move(queue_.front());
  queue_.pop_front();
  return &current_;
}

Answer ScriptedDialogs::Ask(const std::string& title, const std::string& text) {
  const Reply* reply = Take({.kind = DialogKind::Ask,
                             .title = title,
                             .text = text,
                             .buttons = {"Yes", "No", "Cancel"},
                             .defaultButton = "Yes"});
  // Without a reply the question counts as cancelled.
  return reply ? reply->answer : Answer::Cancel;
}

Answer ScriptedDialogs::AskYesNo(const std::string& title, const std::string& text,
                                 Answer preferred) {
  const Reply* reply = Take({.kind = DialogKind::Ask,
                             .title = title,
                             .text = text,
                             .buttons = {"Yes", "No"},
                             .defaultButton = preferred == Answer::Yes ? "Yes" : "No"});
  // preferred affects only the recorded default button; with no reply the answer is No even when
  // Yes was preferred.
  return reply && reply->answer == Answer::Yes ? Answer::Yes : Answer::No;
}

void ScriptedDialogs::ShowMessage(const std::string& title, const std::string& text) {
  // The returned reply is ignored, as there is nothing to choose; Take still fails the test if no
  // acknowledgement was queued.
  Take({.kind = DialogKind::Message,
        .title = title,
        .text = text,
        .buttons = {"OK"},
        .defaultButton = "OK"});
}

void ScriptedDialogs::ShowError(const std::string& title, const std::string& text) {
  Take({.kind = DialogKind::Error,
        .title = title,
        .text = text,
        .buttons = {"OK"},
        .defaultButton = "OK",
        .icon = DialogIcon::Stop});
}

std::string ScriptedDialogs::AskPassword(const std::string& title, const std::string& prompt) {
  const Reply* reply = Take({.kind = DialogKind::Password,
                             .title = title,
                             .text = prompt,
                             .buttons = {"OK", "Cancel"},
                             .defaultButton = "OK",
                             .masked = true});
  // A cancelled box and a confirmed empty password both come back as an empty string, so the
  // caller cannot tell them apart.
  return reply && reply->confirmed ? reply->text : std::string();
}

bool ScriptedDialogs::AnswerFileDialog(DialogKind kind, FileDialogState& state) {
  // The record holds its own copy of state, so Shown() keeps what the dialog was opened with after
  // the lines below change the caller's.
  const Reply* reply = Take({.kind = kind,
                             .title = state.title,
                             .buttons = {kind == DialogKind::OpenFile ? "Open" : "Save", "Cancel"},
                             .defaultButton = kind == DialogKind::OpenFile ? "Open" : "Save",
                             .state = state});
  // A cancelled dialog leaves the caller's state untouched.
  if (!reply || !reply->confirmed) return false;
  state.fileName = reply->text;
  // Only saving adds the extension. With defaultExt "txt", "notes" becomes "notes.txt" and
  // "notes.md" stays; ".profile" counts as having no extension and becomes ".profile.txt".
  if (kind == DialogKind::SaveFile && !state.defaultExt.empty() &&
      !std::filesystem::path(state.fileName).has_extension())
    state.fileName += "." + state.defaultExt;
  if (reply->filterIndex > 0) state.filterIndex = reply->filterIndex;
  return true;
}

bool ScriptedDialogs::OpenFile(FileDialogState& state) {
  return AnswerFileDialog(DialogKind::OpenFile, state);
}

bool ScriptedDialogs::SaveFile(FileDialogState& state) {
  return AnswerFileDialog(DialogKind::SaveFile, state);
}

bool ScriptedDialogs::Print(QPrinter& printer) {
  const Reply* reply = Take({.kind = DialogKind::Print,
                             .title = "Print",
                             .buttons = {"Print", "Cancel"},
                             .defaultButton = "Print"});
  if (!reply || !reply->confirmed) return false;
  // Setting the format explicitly gives PDF output even when the path does not end in ".pdf". A
  // cancelled dialog leaves the printer as it was.
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(reply->text));
  return true;
}

std::unique_ptr<FindDialog> ScriptedDialogs::CreateFindDialog(QWidget*) {
  auto dialog = std::make_unique<ScriptedFindDialog>(*this);
  // The caller gets ownership; find_ merely observes, and a later call makes it point to the newer
  // dialog.
  find_ = dialog.get();
  return dialog;
}

ScriptedFindDialog::~ScriptedFindDialog() {
  // The comparison matters when a newer dialog has been made: destroying the older one must not
  // clear the pointer to the newer.
  if (owner_ && owner_->find_ == this) owner_->find_ = nullptr;
}

void ScriptedFindDialog::Show() {
  open_ = true;
  // Counts every call, also while already open, and Close does not reset it: Show, Close, Show
  // gives 2.
  ++shows_;
}

void ScriptedFindDialog::PressFindNext() {
  if (!open_) {
    ADD_FAILURE() << "Find Next pressed on a closed find dialog";
    return;
  }
  // The handler may be unset, in which case the press does nothing.
  if (onFindNext) onFindNext();
}

}  // namespace kestal::testing
