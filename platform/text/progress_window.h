// The small window that shows how far a long open or save is, with a Cancel where the work may
// stop part way without harm. It is modal while it shows, so nothing else is asked of the editor
// meanwhile.
#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

namespace kestal {

class WorkProgress;

class ProgressWindow final : public QWidget {
  Q_OBJECT

 public:
  explicit ProgressWindow(WorkProgress& progress);

  // Shows what the progress says now.
  void Follow();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void timerEvent(QTimerEvent* e) override;

 private:
  void Cancel();

  WorkProgress& progress_;
  QLabel* label_;
  QProgressBar* bar_;
  QPushButton* cancel_;
};

}  // namespace kestal
