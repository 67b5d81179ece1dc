// The dialogs of the running editor, built from Qt's own widgets: message boxes, the password box,
// Qt's widget-based file dialogs (not the desktop's native ones), the print dialog, the find
// dialog.
#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/dialogs.h"

namespace kestal {

class QtDialogs : public Dialogs {
 public:
  // The window the modal dialogs are centred on (the main window); none: the screen.
  void SetOwner(QWidget* owner) { owner_ = owner; }

  Answer Ask(const std::string& title, const std::string& text) override;
  Answer AskYesNo(const std::string& title, const std::string& text, Answer preferred) override;
  void ShowMessage(const std::string& title, const std::string& text) override;
  void ShowError(const std::string& title, const std::string& text) override;
  // The typed password comes back in the documents' code page, as the keys are made from bytes.
  std::string AskPassword(const std::string& title, const std::string& prompt) override;
  bool OpenFile(FileDialogState& state) override;
  bool SaveFile(FileDialogState& state) override;
  bool Print(QPrinter& printer) override;
  std::unique_ptr<FindDialog> CreateFindDialog(QWidget* owner) override;

 private:
  QPointer<QWidget> owner_;
};

}  // namespace kestal
