// The status bar of the main window: the hint panel fed from the application's hint, the clock
// panel, and the panel widths.
#include <QEvent>
#include <QLocale>
#include <QStatusTipEvent>
#include <QTime>

#include "shell/clock_text.h"
#include "shell/component_rows.h"
#include "shell/main_form.h"
#include "shell/status_bar.h"

namespace kestal {
namespace {

constexpr int kHintPanel = 0;
constexpr int kClockPanel = 1;

// TimeToStr(Time): the local time in the long time format, without a time-zone name.
QString CurrentTime() {
  return ClockText(QLocale::system(), QTime::currentTime());
}

}  // namespace

// Qt hands menu and button hints to the window as status tips; they become the application's
// hint, and only DisplayHint writes them to the panel.
bool TMainForm::event(QEvent* event) {
  if (event->type() == QEvent::StatusTip) {
    const std::string tip = static_cast<QStatusTipEvent*>(event)->tip().toStdString();
    app_.Run([&] { app_.SetHint(tip); });
    return true;
  }
  return QMainWindow::event(event);
}

void TMainForm::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
    app_.Run([this] { FormActivate(); });
    ScheduleOutsideChangeCheck();
  }
}

void TMainForm::DisplayHint() {
  statusBar_->SetPanelText(kHintPanel, QString::fromStdString(app_.Hint()));
}

void TMainForm::StatusBarResize() {
  const int clockWidth = StatusPanelRows()[kClockPanel].width;
  statusBar_->SetPanelWidth(kHintPanel, frameGeometry().width() - clockWidth);
  statusBar_->SetPanelWidth(kClockPanel, clockWidth);
}

void TMainForm::FormActivate() {
  statusBar_->SetPanelText(kClockPanel, CurrentTime());
}

void TMainForm::Timer1Timer() {
  statusBar_->SetPanelText(kClockPanel, CurrentTime());
}

}  // namespace kestal
