/*
 * Turns the changes of a text control into journal bytes for the writer. The control reports each
 * change to journal_, while its signals lead to Changed, which starts a delay that ends in Write.
 * Write appends records to a journal already started, or begins one with a header followed by
 * records or a whole snapshot. When the modified flag is cleared, the journal is dropped and a new
 * base is set.
 */
#include "shell/document_recovery.h"

#include "core/journal_writer.h"
#include "platform/base/drive_map.h"
#include "platform/text/text_control.h"
#include "shell/child_win.h"

namespace kestal {
namespace {

// The first change of a burst is on disk this long after it, the writing included well within
// two seconds; typing on only adds records.
constexpr int kWriteDelayMs = 1000;

// A whole text up to this size is copied and handed over; a larger one is read where it lies.
constexpr TextPos kCopiedSnapshot = TextPos{1} << 20;

}  // namespace

DocumentRecovery::DocumentRecovery(TMDIChild& window, JournalWriter& writer, std::string path)
    : watched_(&window),
      window_(&window),
      memo_(window.Memo1),
      writer_(writer),
      path_(std::move(path)),
      journal_(window.Memo1->Store()) {
  memo_->SetChangeListener(&journal_);
  delay_.setSingleShot(true);
  delay_.setInterval(kWriteDelayMs);
  connect(&delay_, &QTimer::timeout, this, [this] { Write(); });
  connect(memo_, &TextControl::TextChanged, this, &DocumentRecovery::Changed);
  connect(memo_, &TextControl::ModifiedSet, this, [this](bool modified) {
    if (modified) return Changed();
    Forget();
    journal_.Rebase();
    baseFile_.reset();
    basePath_.clear();
    if (!window_->HasFile) return;
    basePath_ = window_->Path();
    baseFile_ = IdentifyFile(basePath_);
    // Records are of use only on top of a file that can be recognised later; without an identity
    // the next write must carry the whole text.
    if (!baseFile_) journal_.RequireSnapshot();
  });
  connect(&window, &TMDIChild::ClosingForGood, this, [this] { Forget(); });
}

DocumentRecovery::~DocumentRecovery() {
  if (memo_) memo_->SetChangeListener(nullptr);
}

const std::string& DocumentRecovery::Name() const {
  static const std::string none;
  return window_ ? window_->Caption() : none;
}

void DocumentRecovery::Adopt(const std::string& path) {
  // Removed before path_ changes, since afterwards nothing here would know the old journal's name.
  if (started_) writer_.Remove(path_);
  path_ = path;
  started_ = true;
  journal_.Adopt();
}

void DocumentRecovery::StartAnew() {
  if (started_) writer_.Remove(path_);
  started_ = false;
  journal_.RequireSnapshot();
  Changed();
}

void DocumentRecovery::Changed() {
  // A running delay is not restarted, or steady typing would put the write off for ever: with
  // changes at 0 and 900 ms it still comes at 1000.
  if (memo_ && memo_->Modified() && !delay_.isActive()) delay_.start();
}

void DocumentRecovery::WriteFailed() {
  if (!delay_.isActive()) delay_.start();
}

bool DocumentRecovery::Failed() const {
  return writer_.Failed(path_);
}

bool DocumentRecovery::Working() const {
  return memo_ && memo_->StoreWorking();
}

bool DocumentRecovery::Unbase(const std::optional<FileIdentity>& identity) {
  if (!baseFile_) return false;
  // Only device and inode count here, while CheckBase compares the whole identity.
  if (identity && (identity->device != baseFile_->device || identity->inode != baseFile_->inode)) {
    return false;
  }
  baseFile_.reset();
  journal_.RequireSnapshot();
  return true;
}

void DocumentRecovery::CheckBase() {
  if (!baseFile_ || IdentifyFile(basePath_) == baseFile_) return;
  Unbase(std::nullopt);
  // Written at once, without the delay, because the records on disk apply to a base that is no
  // longer there.
  if (memo_ && memo_->Modified()) Write();
}

void DocumentRecovery::Forget() {
  delay_.stop();
  if (started_) writer_.Remove(path_);
  started_ = false;
}

void DocumentRecovery::Write(bool now) {
  delay_.stop();
  // An unmodified text or a closing window writes nothing, so a late call cannot bring back a
  // journal that Forget removed.
  if (!memo_ || !window_ || window_->Closing() || !memo_->Modified()) return;
  // Records already handed over are gone from journal_, so after a failed write appending would
  // leave a gap; the journal starts again from the whole text.
  if (started_ && writer_.TakeFailure(path_)) {
    started_ = false;
    journal_.RequireSnapshot();
  }
  if (started_ && !journal_.NeedsSnapshot()) {
    if (journal_.HasRecords()) writer_.Append(path_, journal_.TakeRecords());
    return;
  }
  if (journal_.NeedsSnapshot() && memo_->StoreWorking()) {
    // The snapshot reads the store, which a worker thread is changing: it waits for the next turn.
    delay_.start();
    return;
  }
  JournalHeader header;
  header.name = window_->Caption();
  header.hasFile = window_->HasFile;
  if (journal_.NeedsSnapshot()) {
    header.base = JournalHeader::Base::Snapshot;
  } else if (baseFile_) {
    header.base = JournalHeader::Base::File;
    header.file = *baseFile_;
  }
  std::string bytes = EncodeHeader(header);
  started_ = true;
  if (!journal_.NeedsSnapshot()) {
    writer_.Replace(path_, bytes + journal_.TakeRecords());
    return;
  }
  const TextStore& store = memo_->Store();
  journal_.SnapshotTaken();
  // A text of exactly 1,048,576 positions is still copied; one position more takes the path below.
  if (store.Length() <= kCopiedSnapshot) {
    writer_.Replace(path_, bytes + EncodeSnapshot(store));
    return;
  }
  // bytes is moved out, so this may run only once; the branches below choose one way of running
  // it.
  const auto write = [&] {
    writer_.ReplaceWritten(path_, std::move(bytes),
                           [&store](JournalSink& sink) { WriteSnapshot(store, sink); });
  };
  if (now) {
    write();
  } else {
    store.RunReading(write);
  }
}

}  // namespace kestal
