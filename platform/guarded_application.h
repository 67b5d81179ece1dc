// The QApplication of the editor: a last net under the handlers' own error handling, so that an
// exception that still escapes an event is shown in the error box instead of ending the program.
#pragma once

#include <QApplication>

#include "platform/application.h"

namespace kestal {

class GuardedApplication : public QApplication {
 public:
  GuardedApplication(int& argc, char** argv, Application& application)
      : QApplication(argc, argv), application_(application) {}

  bool notify(QObject* receiver, QEvent* event) override;

 private:
  Application& application_;
};

}  // namespace kestal
