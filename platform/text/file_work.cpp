#include "platform/text/file_work.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QThread>
#include <QTimer>
#include <exception>
#include <thread>

namespace kestal {
namespace {

constexpr int kNoticeableMs = 200;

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

}  // namespace

void RunFileWork(std::uint64_t bytes, const std::function<void()>& work) {
  if (bytes <= kFileWorkAtOnceBytes) {
    work();
    return;
  }
  RunLongWork(work);
}

void RunLongWork(const std::function<void()>& work) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app || QThread::currentThread() != app->thread()) {
    work();
    return;
  }
  QEventLoop loop;
  std::exception_ptr failure;
  std::thread worker([&] {
    try {
      work();
    } catch (...) {
      failure = std::current_exception();
    }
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
    // The application quitting ends this loop early; the work is still waited for below.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (waitCursor) QGuiApplication::restoreOverrideCursor();
  }
  worker.join();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace kestal
