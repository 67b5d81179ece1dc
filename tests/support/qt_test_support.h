// What tests of Qt code need: one QApplication for the whole test program (offscreen unless a
// platform is chosen), a bounded wait on the event loop, and the answering of real modal dialogs.
#pragma once

#include <QApplication>
#include <QList>
#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>
#include <memory>

class QAbstractButton;
class QFileDialog;
class QWidget;

namespace kestal::testing {

using namespace std::chrono_literals;

// The test program's QApplication; it exists from the first test to the last.
QApplication& TestApplication();

// Runs the event loop until predicate holds or timeout has passed; returns whether it held.
bool RunEventsUntil(const std::function<bool()>& predicate, std::chrono::milliseconds timeout = 5s);

// Runs action on the next modal dialog that comes up, from inside that dialog's own event loop.
// Fails the test, and closes the dialog, when none appears within timeout or it is still open
// timeout after action ran: a test never hangs on a dialog. Create it before the code that shows
// the dialog runs.
class ModalDialogDriver {
 public:
  explicit ModalDialogDriver(std::function<void(QWidget*)> action,
                             std::chrono::milliseconds timeout = 5s);
  ModalDialogDriver(const ModalDialogDriver&) = delete;
  ModalDialogDriver& operator=(const ModalDialogDriver&) = delete;
  ~ModalDialogDriver();

  bool Answered() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// Drags urls over target (enter, move) and drops them there, as a file manager does; whether the
// drag and the drop were taken. taken, when given, receives the action the drop was taken with.
bool SendUrlDrop(QWidget* target, const QList<QUrl>& urls, Qt::DropActions actions,
                 Qt::DropAction* taken = nullptr);

// The push button of dialog whose text, without "&", is text; null when there is none.
QAbstractButton* FindButton(QWidget* dialog, const QString& text);

// Types name into a file dialog's name field and confirms with Enter, as a user does.
void TypeAndConfirm(QFileDialog* dialog, const QString& name);

}  // namespace kestal::testing
