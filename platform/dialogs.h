// Every dialog and message box the editor shows, behind one interface: QtDialogs for the program,
// ScriptedDialogs for tests (records each dialog and answers from a queue).
#pragma once

#include <functional>
#include <memory>
#include <string>

class QPrinter;
class QWidget;

namespace kestal {

enum class Answer { Yes, No, Cancel };

// What a common file dialog shows and remembers between uses. Strings are UTF-8.
struct FileDialogState {
  std::string title{};       // empty: the platform's own title
  std::string filter{};      // "Text (*.txt)|*.txt|All (*.*)|*.*": description|pattern pairs
  int filterIndex = 1;       // 1-based; the entry chosen last
  std::string fileName{};    // shown in the name field; the chosen path after a confirmed dialog
  std::string defaultExt{};  // added when the confirmed name has no extension; empty: none
};

// The modeless find dialog: a find text of at most 255 characters, Find Next and Cancel; match
// case, direction (down) and whole word shown disabled. Enter presses Find Next, Escape closes.
class FindDialog {
 public:
  virtual ~FindDialog() = default;
  virtual void Show() = 0;  // shows it, or brings it forward when already shown
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;
  virtual std::string FindText() const = 0;  // the bytes of the text (code page of the documents)

  std::function<void()> onFindNext;  // set by the owner; called for each press of Find Next
};

class Dialogs {
 public:
  virtual ~Dialogs() = default;

  // Yes/No/Cancel, no icon, Yes the default.
  virtual Answer Ask(const std::string& title, const std::string& text) = 0;
  // Yes/No, no icon, preferred (Yes or No) the default; closing the box answers No.
  virtual Answer AskYesNo(const std::string& title, const std::string& text, Answer preferred) = 0;
  // OK only, no icon.
  virtual void ShowMessage(const std::string& title, const std::string& text) = 0;
  // OK only, stop icon.
  virtual void ShowError(const std::string& title, const std::string& text) = 0;
  // One masked text field, OK and Cancel, empty default; Cancel gives "".
  virtual std::string AskPassword(const std::string& title, const std::string& prompt) = 0;
  // Common file dialogs; true when confirmed, with state.fileName the chosen path and
  // state.filterIndex the entry in use. Open accepts a typed name of a file that does not exist.
  virtual bool OpenFile(FileDialogState& state) = 0;
  // Save hides the read-only box and never asks before replacing a file.
  virtual bool SaveFile(FileDialogState& state) = 0;
  // The print dialog with the print-to-file box and nothing else (no page range, no selection).
  // true when confirmed; the choices are set on printer.
  virtual bool Print(QPrinter& printer) = 0;
  // The find dialog owned by owner (the main window).
  virtual std::unique_ptr<FindDialog> CreateFindDialog(QWidget* owner) = 0;
};

}  // namespace kestal
