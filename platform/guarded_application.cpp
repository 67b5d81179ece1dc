/*
 * Catches what event delivery throws, shows it and reports the event as handled.
 */
#include "platform/guarded_application.h"

namespace kestal {

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    application_.ShowCurrentException();
    return true;
  }
}

}  // namespace kestal
