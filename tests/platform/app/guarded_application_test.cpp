// The last net: an exception escaping an event is shown, and the event loop goes on. This program
// makes its own QApplication, so it must not use the shared one of the Qt test support.
#include "platform/guarded_application.h"

#include <gtest/gtest.h>

#include <QEvent>

#include "core/errors.h"
#include "tests/support/scripted_dialogs.h"

namespace kestal {
namespace {

class Thrower : public QObject {
 public:
  int events = 0;

 protected:
  bool event(QEvent* event) override {
    if (event->type() != QEvent::User) return QObject::event(event);
    if (++events == 1) throw FileOpenError("/tmp/missing.txt");
    return true;
  }
};

TEST(GuardedApplication, ShowsAnExceptionThatEscapesAnEventAndGoesOn) {
  testing::ScriptedDialogs dialogs;
  Application application(dialogs);
  application.SetTitle("Kestal Notepad ");
  int argc = 1;
  char name[] = "guarded";
  char* argv[] = {name, nullptr};
  GuardedApplication qapp(argc, argv, application);

  Thrower thrower;
  dialogs.AcknowledgeError();
  QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
  QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
  QCoreApplication::processEvents();

  EXPECT_EQ(thrower.events, 2);
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_EQ(dialogs.Last().title, "Kestal Notepad ");
  EXPECT_EQ(dialogs.Last().text, "Cannot open file /tmp/missing.txt.");
}

}  // namespace
}  // namespace kestal
