#include "platform/text/long_work.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <exception>
#include <thread>

#include "core/work_progress.h"
#include "platform/text/progress_window.h"

namespace kestal {
namespace {

constexpr int kNoticeableMs = 200;
constexpr int kProgressAfterMs = 500;

// Turns away, for as long as it lives, what would close a window or open files under running work.
class RefuseClosingAndDrops final : public QObject {
 public:
  RefuseClosingAndDrops() { QCoreApplication::instance()->installEventFilter(this); }
  ~RefuseClosingAndDrops() override { QCoreApplication::instance()->removeEventFilter(this); }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Close:
      case QEvent::DragEnter:
      case QEvent::DragMove:
      case QEvent::Drop:
        event->ignore();
        return true;
      default:
        return false;
    }
  }
};

// bytes: about how many the work moves, for its progress (0: unknown).
void RunOnWorker(std::uint64_t bytes, const std::function<void()>& work) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app || QThread::currentThread() != app->thread()) {
    work();
    return;
  }
  WorkProgress progress(bytes);
  QEventLoop loop;
  std::atomic<bool> done = false;
  std::exception_ptr failure;
  std::thread worker([&] {
    try {
      const ThreadProgressScope watched(&progress);
      work();
    } catch (...) {
      failure = std::current_exception();
    }
    done = true;
    QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
  });
  {
    const RefuseClosingAndDrops refuse;
    // Work that takes long enough to notice shows the wait cursor; quick work leaves no flicker.
    bool waitCursor = false;
    QTimer slow;
    slow.setSingleShot(true);
    QObject::connect(&slow, &QTimer::timeout, [&waitCursor] {
      if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
      QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
      waitCursor = true;
    });
    slow.start(kNoticeableMs);
    // An open or a save still running after a while shows how far it is.
    const bool windows = qobject_cast<QApplication*>(app) != nullptr;
    QTimer showProgress;
    showProgress.setSingleShot(true);
    QObject::connect(&showProgress, &QTimer::timeout, &loop, [&] {
      if (progress.Started()) loop.quit();
    });
    if (windows) showProgress.start(kProgressAfterMs);
    // The application quitting ends this loop early; the work is still waited for below.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!done && windows && progress.Started() && !QCoreApplication::closingDown()) {
      // The progress window is modal: input goes to it (its Cancel), no other window takes any.
      const QPointer<QWidget> active = QApplication::activeWindow();
      {
        ProgressWindow shown(progress);
        shown.show();
        if (!done) loop.exec();
      }
      if (active) active->activateWindow();
    }
    if (waitCursor) QGuiApplication::restoreOverrideCursor();
  }
  worker.join();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace

void RunLongWork(std::uint64_t bytes, const std::function<void()>& work) {
  if (bytes <= kLongWorkBytes) {
    work();
    return;
  }
  RunOnWorker(bytes, work);
}

void RunLongWork(const std::function<void()>& work) {
  RunOnWorker(0, work);
}

void HeldChanges::End() {
  if (--working_ > 0 || held_.empty() || !context_) return;
  // Posted, so that the command that ran the work finishes first (a save marks its document saved
  // before an edit that came meanwhile makes it modified again).
  QTimer::singleShot(0, context_.data(), [this] { Release(); });
}

void HeldChanges::Release() {
  if (releasing_) return;
  releasing_ = true;
  struct Done {
    bool& releasing;
    ~Done() { releasing = false; }
  } done{releasing_};
  // A change that starts long work of its own holds those after it again until that work is done.
  while (!held_.empty() && !Working()) {
    const std::function<void()> change = std::move(held_.front());
    held_.pop_front();
    change();
  }
}

}  // namespace kestal
