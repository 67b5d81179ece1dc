// Dialogs for tests: every dialog the code under test shows is recorded and answered from a queue
// the test fills beforehand. A dialog nobody queued an answer for fails the test and is cancelled.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/dialogs.h"

namespace kestal::testing {

enum class DialogKind { Ask, Message, Error, Password, OpenFile, SaveFile, Print };
enum class DialogIcon { None, Stop };

const char* KindName(DialogKind kind);

// One dialog as it was shown.
struct ShownDialog {
  DialogKind kind;
  std::string title{};
  std::string text{};
  std::vector<std::string> buttons{};  // in order, e.g. {"Yes", "No", "Cancel"}
  std::string defaultButton{};
  DialogIcon icon = DialogIcon::None;
  bool masked = false;      // the password box hides what is typed
  FileDialogState state{};  // file dialogs: the state they were shown with
};

class ScriptedFindDialog;

class ScriptedDialogs : public Dialogs {
 public:
  ScriptedDialogs() = default;
  ScriptedDialogs(const ScriptedDialogs&) = delete;
  ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;
  // Fails the test for every queued answer no dialog took.
  ~ScriptedDialogs() override;

  // Answers for the next dialogs, taken in order.
  void AnswerAsk(Answer answer);
  void AcknowledgeMessage();
  void AcknowledgeError();
  void AnswerPassword(std::string password);  // bytes, as the code under test receives them
  void CancelPassword();
  // A confirmed file dialog returns path, with defaultExt added as the real dialog adds it when
  // the name has none; filterIndex 0 keeps the entry the dialog was shown with.
  void ChooseOpenFile(std::string path, int filterIndex = 0);
  void CancelOpenFile();
  void ChooseSaveFile(std::string path, int filterIndex = 0);
  void CancelSaveFile();
  void PrintToPdf(std::string path);  // confirms the print dialog with PDF output to path
  void CancelPrint();

  const std::vector<ShownDialog>& Shown() const { return shown_; }
  const ShownDialog& Last() const;
  std::size_t PendingAnswers() const { return queue_.size(); }
  void ClearShown() { shown_.clear(); }

  // The find dialog made last by CreateFindDialog while it lives; null otherwise.
  ScriptedFindDialog* Find() const { return find_; }

  Answer Ask(const std::string& title, const std::string& text) override;
  // Recorded as a question with the buttons Yes and No; a queued Cancel answers No.
  Answer AskYesNo(const std::string& title, const std::string& text, Answer preferred) override;
  void ShowMessage(const std::string& title, const std::string& text) override;
  void ShowError(const std::string& title, const std::string& text) override;
  std::string AskPassword(const std::string& title, const std::string& prompt) override;
  bool OpenFile(FileDialogState& state) override;
  bool SaveFile(FileDialogState& state) override;
  bool Print(QPrinter& printer) override;
  std::unique_ptr<FindDialog> CreateFindDialog(QWidget* owner) override;

 private:
  friend class ScriptedFindDialog;

  struct Reply {
    DialogKind kind;
    bool confirmed = true;
    Answer answer = Answer::Cancel;
    std::string text{};  // password, file path or PDF path
    int filterIndex = 0;
  };

  // Records the dialog; the queued reply when it is of its kind, otherwise a failure and none.
  const Reply* Take(ShownDialog shown);
  bool AnswerFileDialog(DialogKind kind, FileDialogState& state);

  std::deque<Reply> queue_;
  Reply current_;
  std::vector<ShownDialog> shown_;
  ScriptedFindDialog* find_ = nullptr;
};

// The find dialog for tests: the test sets its text and presses Find Next.
class ScriptedFindDialog : public FindDialog {
 public:
  explicit ScriptedFindDialog(ScriptedDialogs& owner) : owner_(&owner) {}
  ~ScriptedFindDialog() override;

  void Show() override;
  void Close() override { open_ = false; }
  bool IsOpen() const override { return open_; }
  std::string FindText() const override { return text_; }

  void SetText(std::string bytes) { text_ = std::move(bytes); }
  // Presses Find Next as the user would: only while the dialog is open.
  void PressFindNext();
  int ShowCount() const { return shows_; }

 private:
  friend class ScriptedDialogs;

  ScriptedDialogs* owner_;
  std::string text_;
  bool open_ = false;
  int shows_ = 0;
};

}  // namespace kestal::testing
