#include "platform/text/long_work.h"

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

void RunLongWork(std::uint64_t bytes, const std::function<void()>& work) {
  if (bytes <= kLongWorkBytes) {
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

void HeldChanges::End() {
  if (--working_ > 0 || held_.empty() || !context_) return;
  // Posted, so that the command that ran the work finishes first (a save marks its document saved
  // before an edit that came meanwhile makes it modified again).
  QTimer::singleShot(0, context_.data(), [this] { Release(); });
}

bool HeldChanges::Hold(std::function<void()> change) {
  if (!Working()) return false;
  held_.push_back(std::move(change));
  return true;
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
