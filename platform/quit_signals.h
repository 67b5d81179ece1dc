// SIGTERM, SIGHUP and SIGINT as events of the application's thread: the handler only writes the
// signal's number into a pipe, which a socket notifier reads, so that the editor can keep its
// unsaved text before it ends.
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <memory>

namespace kestal {

class QuitSignals : public QObject {
  Q_OBJECT

 public:
  QuitSignals();
  ~QuitSignals() override;

  // Ends the process as the signal itself would have (its default action, as its parent sees).
  [[noreturn]] static void EndBy(int signal);

 signals:
  void Received(int signal);

 private:
  void Read();

  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace kestal
