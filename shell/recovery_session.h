// This run's recovery data: a folder of its own under the state folder's "recovery", locked for as
// long as the editor runs, holding a journal per document window with unsaved text. A folder whose
// lock nobody holds is what a run left that did not end normally; the start-up brings it back.
#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/journal_writer.h"

class QMdiArea;

namespace kestal {

class DocumentRecovery;
class TMainForm;
class TMDIChild;

class RecoverySession : public QObject {
  Q_OBJECT

 public:
  // Every document window that appears in area gets its recovery.
  explicit RecoverySession(QMdiArea& area);
  ~RecoverySession() override;

  // Empty when there is no state folder to keep anything in.
  const std::string& Folder() const { return folder_; }
  // Writes what every window's recovery needs and returns once it is on disk (or has failed).
  void WriteAll();
  // The editor is ending: once no document is being changed by a worker, writes everything, says
  // on standard error which texts could not be kept, then calls end.
  void WriteAllThen(std::function<void()> end);
  DocumentRecovery* RecoveryOf(const TMDIChild& window) const;
  // A journal name in this session's folder not used before.
  std::string NewJournalPath();

 private:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void Watch(TMDIChild& window);
  // window is about to write the file at path: journals based on it are made whole first.
  void BeforeWriting(const TMDIChild& window, const std::string& path);
  void EndWhenIdle();

  QMdiArea& area_;
  std::string folder_;
  int lockFd_ = -1;
  int journals_ = 0;
  JournalWriter writer_;
  std::vector<std::unique_ptr<DocumentRecovery>> recoveries_;
  // Looks for base files another program changed.
  QTimer baseCheck_;
  std::function<void()> end_;
};

// Opens a document window for each unsaved text an earlier run left (runs still going keep theirs)
// and says once what came back. A start-up with nothing to bring back does nothing.
void BringBackUnsavedText(TMainForm& form);

}  // namespace kestal
