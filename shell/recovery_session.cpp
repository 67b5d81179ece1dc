#include "shell/recovery_session.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QChildEvent>
#include <QMdiArea>
#include <filesystem>
#include <iostream>

#include "core/state_folder.h"
#include "platform/base/drive_map.h"
#include "platform/text/file_work.h"
#include "shell/child_win.h"
#include "shell/document_recovery.h"

namespace kestal {
namespace {

// A base file changed by another program is noticed within this, its journal written whole at once.
constexpr int kBaseCheckMs = 1000;
// While a worker changes a document at the end, the ending waits and looks again this often.
constexpr int kEndingWaitMs = 20;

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
  writer_.SetFailureListener([this](const std::string& path) {
    QMetaObject::invokeMethod(
        this,
        [this, path] {
          for (const auto& recovery : recoveries_) {
            if (recovery->WritesTo(path)) recovery->WriteFailed();
          }
        },
        Qt::QueuedConnection);
  });
  baseCheck_.setInterval(kBaseCheckMs);
  connect(&baseCheck_, &QTimer::timeout, this, [this] {
    for (const auto& recovery : recoveries_) recovery->CheckBase();
  });
  baseCheck_.start();
}

RecoverySession::~RecoverySession() {
  recoveries_.clear();
  writer_.Wait();
  writer_.SetFailureListener(nullptr);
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
  // Failures of writes still on their way are known before the next ones are chosen.
  writer_.Wait();
  for (const auto& recovery : recoveries_) recovery->Write(true);
  writer_.Wait();
}

void RecoverySession::WriteAllThen(std::function<void()> end) {
  if (end_) return;
  end_ = std::move(end);
  EndWhenIdle();
}

void RecoverySession::EndWhenIdle() {
  for (const auto& recovery : recoveries_) {
    if (recovery->Working()) {
      QTimer::singleShot(kEndingWaitMs, this, &RecoverySession::EndWhenIdle);
      return;
    }
  }
  WriteAll();
  for (const auto& recovery : recoveries_) {
    if (recovery->Failed()) {
      std::cerr << "kestal-notepad: " << recovery->Name()
                << ": the unsaved text could not be kept; what was kept of it before stays in "
                << folder_ << "\n";
    }
  }
  end_();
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

void RecoverySession::BeforeWriting(const TMDIChild& window, const std::string& path) {
  const std::optional<FileIdentity> target = IdentifyFile(ResolveDriveName(path));
  if (!target) return;
  bool written = false;
  for (const auto& recovery : recoveries_) {
    if (recovery->Watches(&window) || !recovery->Unbase(target)) continue;
    recovery->Write();
    written = true;
  }
  // On disk before the file changes under it.
  if (written) RunLongWork([this] { writer_.Wait(); });
}

void RecoverySession::Watch(TMDIChild& window) {
  recoveries_.push_back(std::make_unique<DocumentRecovery>(window, writer_, NewJournalPath()));
  connect(&window, &TMDIChild::Saving, this,
          [this, &window](const std::string& path) { BeforeWriting(window, path); });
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
