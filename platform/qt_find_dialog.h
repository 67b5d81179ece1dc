// The modeless find dialog over Qt widgets: a find text that lasts as long as the dialog, Find
// Next (the default button, so Enter presses it) and Cancel, and the search options shown disabled.
#pragma once

#include <QPointer>

#include "platform/dialogs.h"

class QDialog;
class QLineEdit;
class QPushButton;

namespace kestal {

class QtFindDialog : public FindDialog {
 public:
  // The dialog window is a child of owner: it stays above it and goes with it.
  explicit QtFindDialog(QWidget* owner);
  ~QtFindDialog() override;

  void Show() override;
  void Close() override;
  bool IsOpen() const override;
  std::string FindText() const override;

  // The dialog window itself, for looking at it on screen and in tests.
  QDialog* Window() const { return dialog_; }

 private:
  QPointer<QDialog> dialog_;
  QLineEdit* text_ = nullptr;
  QPushButton* findNext_ = nullptr;
};

}  // namespace kestal
