/*
 * Carries signals to the event loop through a pipe: OnSignal writes a byte, the notifier wakes the
 * thread, and Read emits Received. A handler gets no object, so the pipe is shared by the whole
 * file and serves one QuitSignals at a time.
 */
#include "platform/quit_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace kestal {
namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};
int pipeFds[2] = {-1, -1};

void OnSignal(int signal) {
  // The interrupted code may be about to read errno, which write can change.
  const int saved = errno;
  const char byte = static_cast<char>(signal);
  [[maybe_unused]] const ssize_t n = ::write(pipeFds[1], &byte, 1);
  errno = saved;
}

}  // namespace

QuitSignals::QuitSignals() {
  // Non-blocking, so a full pipe cannot stall the handler.
  if (::pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0) return;
  notifier_ = std::make_unique<QSocketNotifier>(pipeFds[0], QSocketNotifier::Read);
  connect(notifier_.get(), &QSocketNotifier::activated, this, &QuitSignals::Read);
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int signal : kSignals) ::sigaction(signal, &action, nullptr);
}

QuitSignals::~QuitSignals() {
  if (!notifier_) return;
  // The handlers go before the pipe closes, so none writes to a closed descriptor.
  for (const int signal : kSignals) ::signal(signal, SIG_DFL);
  notifier_.reset();
  ::close(pipeFds[0]);
  ::close(pipeFds[1]);
  pipeFds[0] = pipeFds[1] = -1;
}

void QuitSignals::Read() {
  char byte = 0;
  if (::read(pipeFds[0], &byte, 1) == 1) emit Received(static_cast<unsigned char>(byte));
}

void QuitSignals::EndBy(int signal) {
  ::signal(signal, SIG_DFL);
  // A blocked signal would stay pending after raise instead of ending the process.
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
  ::raise(signal);
  ::_exit(128 + signal);
}

}  // namespace kestal
