/*
 * Shows how far one open or save is by polling a WorkProgress. A timer calls Follow, which copies
 * the fraction to the bar and hides the button once the work can't be cancelled. The button and
 * Escape both lead to Cancel, which only passes the request on; nothing here closes the window.
 */
#include "platform/text/progress_window.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/work_progress.h"

namespace kestal {
namespace {

constexpr int kSteps = 1000;
constexpr int kFollowMs = 50;

QString WhatItDoes(const WorkProgress& progress) {
  const QString name = QString::fromUtf8(progress.Name());
  return progress.WorkKind() == WorkProgress::Kind::Reading
             ? QCoreApplication::translate("ProgressWindow", "Opening %1").arg(name)
             : QCoreApplication::translate("ProgressWindow", "Saving %1").arg(name);
}

}  // namespace

// These flags give a title bar without a close button, so the title bar offers no way to dismiss
// the window.
ProgressWindow::ProgressWindow(WorkProgress& progress)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      progress_(progress),
      label_(new QLabel(this)),
      bar_(new QProgressBar(this)),
      cancel_(new QPushButton(QCoreApplication::translate("ProgressWindow", "Cancel"), this)) {
  setObjectName(QStringLiteral("ProgressWindow"));
  setWindowModality(Qt::ApplicationModal);
  const QString what = WhatItDoes(progress);
  setWindowTitle(what);
  label_->setText(what);
  label_->setBuddy(bar_);
  bar_->setRange(0, kSteps);
  bar_->setAccessibleName(what);
  bar_->setMinimumWidth(320);
  cancel_->setObjectName(QStringLiteral("Cancel"));
  cancel_->setVisible(progress.Cancellable());
  connect(cancel_, &QPushButton::clicked, this, &ProgressWindow::Cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label_);
  layout->addWidget(bar_);
  layout->addWidget(cancel_, 0, Qt::AlignRight);
  Follow();
  startTimer(kFollowMs);
}

void ProgressWindow::Follow() {
  // Cut down to a whole step: a fraction of 0.4567 gives 456 of 1000.
  bar_->setValue(static_cast<int>(progress_.Fraction() * kSteps));
  // A save that has begun writing over its file in place can no longer stop.
  if (!progress_.Cancellable()) cancel_->setVisible(false);
}

void ProgressWindow::Cancel() {
  progress_.Cancel();
  // Disabling the button also stops Escape from asking a second time, since keyPressEvent checks
  // it.
  cancel_->setEnabled(false);
}

void ProgressWindow::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape && cancel_->isVisible() && cancel_->isEnabled()) {
    Cancel();
    return;
  }
  QWidget::keyPressEvent(e);
}

void ProgressWindow::timerEvent(QTimerEvent*) {
  Follow();
}

}  // namespace kestal
