#include "shell/recovery_session.h"

#include <chrono>
#include <iostream>

#include "platform/application.h"
#include "platform/base/drive_map.h"
#include "platform/text/long_work.h"
#include "shell/child_win.h"
#include "shell/document_recovery.h"
#include "shell/recovery_texts.h"

namespace kestal {
namespace {

// A write that keeps failing this long is worth a message box; a moment's hitch is not.
constexpr auto kFailingFor = std::chrono::seconds(3);
// A base file changed by another program is noticed within this, its journal written whole at once;
// the health of the writing is looked at as often.
constexpr int kCheckMs = 1000;
// While a worker changes a document at the end, the ending waits and looks again this often.
constexpr int kEndingWaitMs = 20;

}  // namespace

RecoverySession::RecoverySession(RecoveryOwner& owner)
    : owner_(owner), folder_(std::make_unique<RecoveryFolder>()) {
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
  check_.setInterval(kCheckMs);
  connect(&check_, &QTimer::timeout, this, [this] {
    // The bases first: a message box CheckWriting may show holds up nothing of this turn.
    for (const auto& recovery : recoveries_) recovery->CheckBase();
    CheckWriting();
  });
  check_.start();
}

RecoverySession::~RecoverySession() {
  recoveries_.clear();
  writer_.Wait();
  writer_.SetFailureListener(nullptr);
}

const std::string& RecoverySession::Folder() const {
  return folder_->Folder();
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
                << Folder() << "\n";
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

void RecoverySession::BeforeWriting(const TMDIChild& window, const std::string& path) {
  const std::optional<FileIdentity> target = IdentifyFile(path);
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
  if (Folder().empty() || RecoveryOf(window)) return;
  recoveries_.push_back(
      std::make_unique<DocumentRecovery>(window, writer_, folder_->NewJournalPath()));
  connect(&window, &TMDIChild::Saving, this,
          [this, &window](const std::string& path) { BeforeWriting(window, path); });
  connect(&window, &QObject::destroyed, this, &RecoverySession::Unwatch);
}

void RecoverySession::Unwatch(const QObject* window) {
  std::erase_if(recoveries_, [window](const auto& recovery) { return recovery->Watches(window); });
}

void RecoverySession::CheckWriting() {
  if (Folder().empty()) {
    // A folder that can be had again (room made, a mode put right) is taken from then on.
    auto folder = std::make_unique<RecoveryFolder>();
    if (folder->Folder().empty()) return;
    folder_ = std::move(folder);
    for (TMDIChild* window : owner_.Children()) {
      Watch(*window);
      if (DocumentRecovery* recovery = RecoveryOf(*window)) recovery->StartAnew();
    }
    if (toldNoFolder_) {
      toldNoFolder_ = false;
      owner_.App().ShowMessage(recovery_texts::WritingWorksAgain(Folder()));
    }
    return;
  }
  const JournalWriter::WriteHealth health = writer_.Health();
  if (health.failing && !toldFailing_ &&
      std::chrono::steady_clock::now() - health.since >= kFailingFor) {
    toldFailing_ = true;
    owner_.App().ShowMessage(recovery_texts::WritingFails(Folder(), health.error));
  } else if (!health.failing && toldFailing_) {
    toldFailing_ = false;
    owner_.App().ShowMessage(recovery_texts::WritingWorksAgain(Folder()));
  }
}

}  // namespace kestal
