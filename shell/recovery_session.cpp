#include "shell/recovery_session.h"

#include <chrono>

#include "platform/application.h"
#include "shell/child_win.h"
#include "shell/document_recovery.h"
#include "shell/recovery_texts.h"

namespace kestal {
namespace {

// A write that keeps failing this long is worth a message box; a moment's hitch is not.
constexpr auto kFailingFor = std::chrono::seconds(3);
constexpr int kCheckMs = 1000;

}  // namespace

RecoverySession::RecoverySession(RecoveryOwner& owner)
    : owner_(owner), folder_(std::make_unique<RecoveryFolder>()) {
  check_.setInterval(kCheckMs);
  connect(&check_, &QTimer::timeout, this, &RecoverySession::CheckWriting);
  check_.start();
}

RecoverySession::~RecoverySession() {
  recoveries_.clear();
  writer_.Wait();
}

const std::string& RecoverySession::Folder() const {
  return folder_->Folder();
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

void RecoverySession::Watch(TMDIChild& window) {
  if (Folder().empty() || RecoveryOf(window)) return;
  recoveries_.push_back(
      std::make_unique<DocumentRecovery>(window, writer_, folder_->NewJournalPath()));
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
