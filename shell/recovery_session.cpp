#include "shell/recovery_session.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QChildEvent>
#include <QMdiArea>
#include <filesystem>

#include "core/state_folder.h"
#include "shell/child_win.h"
#include "shell/document_recovery.h"

namespace kestal {
namespace {

// A folder of this run's own, named only once its lock is held, so that no other editor takes it
// for the leftovers of an ended run.
std::string MakeSessionFolder(int& lockFd) {
  const std::string recovery = EnsureStateFolder("recovery");
  if (recovery.empty()) return {};
  std::string starting = recovery + "/.starting-XXXXXX";
  if (!::mkdtemp(starting.data())) return {};
  lockFd = ::open((starting + "/lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (lockFd >= 0 && ::flock(lockFd, LOCK_EX | LOCK_NB) == 0) {
    const std::string folder = recovery + "/session-" + starting.substr(starting.size() - 6);
    if (::rename(starting.c_str(), folder.c_str()) == 0) return folder;
  }
  if (lockFd >= 0) ::close(lockFd);
  lockFd = -1;
  std::error_code ignored;
  std::filesystem::remove_all(starting, ignored);
  return {};
}

}  // namespace

RecoverySession::RecoverySession(QMdiArea& area) : area_(area) {
  folder_ = MakeSessionFolder(lockFd_);
  if (folder_.empty()) return;
  area_.viewport()->installEventFilter(this);
}

RecoverySession::~RecoverySession() {
  recoveries_.clear();
  writer_.Wait();
  if (folder_.empty()) return;
  // A normal end leaves nothing; text still unsaved stays for the next start.
  bool empty = true;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
    empty = empty && entry.path().filename() == "lock";
  }
  if (empty && !error) {
    ::unlink((folder_ + "/lock").c_str());
    ::rmdir(folder_.c_str());
  }
  ::close(lockFd_);
}

void RecoverySession::WriteAll() {
  for (const auto& recovery : recoveries_) recovery->Write();
  writer_.Wait();
}

DocumentRecovery* RecoverySession::RecoveryOf(const TMDIChild& window) const {
  for (const auto& recovery : recoveries_) {
    if (recovery->Watches(&window)) return recovery.get();
  }
  return nullptr;
}

std::string RecoverySession::NewJournalPath() {
  return folder_ + "/document-" + std::to_string(++journals_) + ".journal";
}

void RecoverySession::Watch(TMDIChild& window) {
  recoveries_.push_back(std::make_unique<DocumentRecovery>(window, writer_, NewJournalPath()));
  connect(&window, &QObject::destroyed, this, [this](QObject* gone) {
    std::erase_if(recoveries_, [gone](const auto& recovery) { return recovery->Watches(gone); });
  });
}

bool RecoverySession::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ChildAdded) {
    auto* window = qobject_cast<TMDIChild*>(static_cast<QChildEvent*>(event)->child());
    if (window && !RecoveryOf(*window)) Watch(*window);
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace kestal
