// Stands in for a slow disk: while it lives, a text control's long store work waits on its
// thread, saying what it does, until its progress window has been seen (and, where it offers
// Cancel and press is set, until Cancel has been pressed through the accessibility interface);
// then the real work runs.
#pragma once

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "core/work_progress.h"
#include "platform/text/text_control.h"

namespace kestal {

// What assistive technology found in the progress window while it was shown.
struct SeenWindow {
  bool shown = false;
  QString title;
  QString barName;
  bool cancelOffered = false;
};

inline QWidget* ShownProgressWindow() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->objectName() == QLatin1String("ProgressWindow") && w->isVisible()) return w;
  }
  return nullptr;
}

class SlowStoreWork {
 public:
  SlowStoreWork(TextControl& control, WorkProgress::Kind kind, std::string name, bool cancellable,
                bool press)
      : control_(&control), press_(press) {
    QObject::connect(&poll_, &QTimer::timeout, [this] {
      QWidget* window = ShownProgressWindow();
      if (!window || seen_.shown) return;
      Inspect(window);
      // A pressed Cancel lands a moment later (the button shows it was pressed).
      release_ = !(press_ && seen_.cancelOffered);
    });
    poll_.start(5);
    control.Store().SetWorkRunner([this, &control, kind, name, cancellable](
                                      std::uint64_t bytes, const std::function<void()>& work) {
      control.RunStoreWork(bytes, [&] {
        WorkProgress* progress = ThreadProgress();
        progress->Begin(kind, name, cancellable);
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!release_ && !progress->CancelAsked() && std::chrono::steady_clock::now() < limit) {
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        work();
      });
    });
  }
  SlowStoreWork(const SlowStoreWork&) = delete;
  SlowStoreWork& operator=(const SlowStoreWork&) = delete;
  ~SlowStoreWork() {
    if (!control_) return;
    control_->Store().SetWorkRunner(
        [control = control_.data()](std::uint64_t bytes, const std::function<void()>& work) {
          control->RunStoreWork(bytes, work);
        });
  }

  // Called once the progress window has been seen, before Cancel is pressed.
  std::function<void()> onSeen;

  const SeenWindow& Seen() const { return seen_; }

 private:
  void Inspect(QWidget* window) {
    seen_.title = window->windowTitle();
    if (onSeen) onSeen();
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window);
    for (int i = 0; i < root->childCount(); ++i) {
      QAccessibleInterface* child = root->child(i);
      if (child->role() == QAccessible::ProgressBar) seen_.barName = child->text(QAccessible::Name);
      if (child->role() == QAccessible::Button &&
          child->text(QAccessible::Name) == QLatin1String("Cancel") && !child->state().invisible) {
        seen_.cancelOffered = true;
        if (press_) child->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
      }
    }
    seen_.shown = true;
  }

  QPointer<TextControl> control_;
  const bool press_;
  QTimer poll_;
  SeenWindow seen_;
  std::atomic<bool> release_ = false;
};

}  // namespace kestal
