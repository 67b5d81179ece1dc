// TAboutBox (unit Unit1): the about box, shown as the splash screen at start-up (closed by its
// timer) and by the About command (closed by OK or its close button).
#pragma once

#include <QDialog>
#include <QTimer>

class QPushButton;

namespace kestal {

class TAboutBox : public QDialog {
  Q_OBJECT

 public:
  explicit TAboutBox(QWidget* parent = nullptr);

  QPushButton* Button1 = nullptr;
  QTimer Timer1;

  // Enabling a running timer leaves it running; it does not start the interval again.
  void SetTimerEnabled(bool enabled);
  // Shows the box modally until it closes.
  void ShowModal();

 protected:
  // Escape does not close the box: only OK, the timer and the close button do.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Button1Click();
  void Timer1Timer();
};

}  // namespace kestal
