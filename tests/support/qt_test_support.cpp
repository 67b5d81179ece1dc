/*
 * Lets gtest tests drive real Qt widgets: a global environment owns the QApplication, and the
 * waiting code reaches it through TestApplication, which aborts when there is none. RunEventsUntil
 * and ModalDialogDriver both poll from a QTimer, so they advance only while an event loop runs;
 * the first spins a loop of its own, the second depends on the one that runs while the dialog is
 * shown. The remaining helpers find buttons and feed drops and keystrokes to widgets.
 */
#include "tests/support/qt_test_support.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialog>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileDialog>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <cstdlib>

namespace kestal::testing {
namespace {

QApplication* application = nullptr;

// Made by the test program before the first test and deleted after the last, while gtest runs, so
// that no Qt object outlives or predates it.
class QtEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    // The platform plugin is chosen while QApplication is constructed, so the variable has to be
    // set before that; a value already present wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    application = new QApplication(argc_, argv_);
  }
  void TearDown() override {
    delete application;
    application = nullptr;
  }

 private:
  // QApplication keeps referring to argc and argv, so they are members that live as long as the
  // environment rather than locals of SetUp.
  int argc_ = 1;
  char name_[16] = "kestal-test";
  char* argv_[2] = {name_, nullptr};
};

// Registered during static initialisation, before the tests run; gtest takes ownership of the
// environment and deletes it.
[[maybe_unused]] const auto* const environment =
    ::testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace

QApplication& TestApplication() {
  if (!application) {
    ADD_FAILURE() << "the test program's QApplication is not running";
    std::abort();
  }
  return *application;
}

bool RunEventsUntil(const std::function<bool()>& predicate, std::chrono::milliseconds timeout) {
  TestApplication();
  // A condition that already holds returns here without any event being processed.
  if (predicate()) return true;
  QEventLoop loop;
  QTimer poll;
  QElapsedTimer clock;
  bool held = false;
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    // The predicate is tested before the clock, so a condition met on the very last poll still
    // counts as held.
    held = predicate();
    if (held || clock.elapsed() >= timeout.count()) loop.quit();
  });
  clock.start();
  poll.start(5);
  loop.exec();
  return held;
}

// Polls in two phases, split by acted: first for a modal dialog to appear, then for it to go away.
// Each phase gets the full timeout because the clock restarts between them: with 5 s, a dialog
// that appears after 3 s has until about 8 s.
struct ModalDialogDriver::State {
  std::function<void(QWidget*)> action;
  std::chrono::milliseconds timeout;
  QTimer timer;
  QElapsedTimer clock;
  QPointer<QWidget> target;
  bool acted = false;
  bool finished = false;
  bool failed = false;

  void Fail(const char* what) {
    ADD_FAILURE() << what;
    failed = true;
    finished = true;
    timer.stop();
  }

  void Poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!acted) {
      if (modal && modal->isVisible()) {
        acted = true;
        // Stored in the QPointer before action runs, because action may destroy the dialog; target
        // then reads null instead of dangling.
        target = modal;
        clock.restart();
        action(modal);
      } else if (clock.elapsed() >= timeout.count()) {
        Fail("no modal dialog appeared");
      }
      return;
    }
    if (!target || modal != target) {
      finished = true;
      timer.stop();
    } else if (clock.elapsed() >= timeout.count()) {
      QPointer<QWidget> stuck = target;
      Fail("the modal dialog was still open after it was answered; closing it");
      // reject() ends a QDialog's exec() with a cancelled result, so the code that showed it can
      // go on; other widgets are just closed.
      if (auto* dialog = qobject_cast<QDialog*>(stuck.data()))
        dialog->reject();
      else if (stuck)
        stuck->close();
    }
  }
};

ModalDialogDriver::ModalDialogDriver(std::function<void(QWidget*)> action,
                                     std::chrono::milliseconds timeout)
    : state_(std::make_unique<State>()) {
  TestApplication();
  state_->action = std::move(action);
  state_->timeout = timeout;
  // The raw pointer is good for as long as the timer can fire, since the timer is itself a member
  // of State.
  QObject::connect(&state_->timer, &QTimer::timeout, [s = state_.get()] { s->Poll(); });
  state_->clock.start();
  state_->timer.start(10);
}

ModalDialogDriver::~ModalDialogDriver() {
  // Catches the case where no event loop ran, so that Poll never got to time out; the failed check
  // keeps a timeout from being reported twice.
  if (!state_->acted && !state_->failed) ADD_FAILURE() << "no modal dialog appeared";
}

bool ModalDialogDriver::Answered() const {
  return state_->acted;
}

// The first exact, case-sensitive match wins. Every "&" is dropped, so "&Yes" is found as "Yes".
QAbstractButton* FindButton(QWidget* dialog, const QString& text) {
  for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
    if (button->text().remove(u'&') == text) return button;
  return nullptr;
}

bool SendUrlDrop(QWidget* target, const QList<QUrl>& urls, Qt::DropActions actions,
                 Qt::DropAction* taken) {
  QMimeData data;
  data.setUrls(urls);
  const QPoint at(5, 5);
  // sendEvent delivers at once, so data can live on the stack. All three events are sent even if
  // the enter is refused; the move's answer does not affect the result.
  QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  QDragMoveEvent move(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &move);
  QDropEvent drop(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &drop);
  if (taken && drop.isAccepted()) *taken = drop.dropAction();
  return enter.isAccepted() && drop.isAccepted();
}

void TypeAndConfirm(QFileDialog* dialog, const QString& name) {
  auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
  ASSERT_NE(edit, nullptr);
  // The list's selection gives way to a typed name only while the name field has the focus.
  QApplication::setActiveWindow(dialog);
  edit->setFocus();
  // Focus may arrive only through the event loop, hence the wait. A failed ASSERT returns from
  // this function alone, and the caller carries on.
  ASSERT_TRUE(RunEventsUntil([&] { return edit->hasFocus(); }));
  // Selecting all and deleting clears a suggested name, which the typed one would otherwise be
  // mixed with.
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(edit, Qt::Key_Delete);
  QTest::keyClicks(edit, name);
  QTest::keyClick(edit, Qt::Key_Return);
}

}  // namespace kestal::testing
