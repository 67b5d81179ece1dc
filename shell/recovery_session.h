// This run's recovery data: a folder of its own (core/recovery_folder.h holds its format), locked
// for as long as the editor runs, holding a journal per document window with unsaved text. The
// start-up brings back what a run left that did not end normally.
#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/journal_writer.h"
#include "core/recovery_folder.h"

namespace kestal {

class Application;
class DocumentRecovery;
class TMDIChild;

// What the recovery needs of the window that holds the documents.
class RecoveryOwner {
 public:
  // The plain messages.
  virtual Application& App() = 0;
  // Opens a document window as File > New (isNew) or Open does; it is watched at once.
  virtual TMDIChild& OpenChild(bool isNew, const std::string& name) = 0;
  // The open document windows, in creation order.
  virtual std::vector<TMDIChild*> Children() const = 0;

 protected:
  ~RecoveryOwner() = default;
};

class RecoverySession : public QObject {
  Q_OBJECT

 public:
  explicit RecoverySession(RecoveryOwner& owner);
  ~RecoverySession() override;

  // Empty when there is no recovery folder to keep anything in.
  const std::string& Folder() const;
  // Writes what every window's recovery needs and returns once it is on disk (or has failed).
  void WriteAll();
  // The editor is ending: once no document is being changed by a worker, writes everything, says
  // on standard error which texts could not be kept, then calls end.
  void WriteAllThen(std::function<void()> end);
  DocumentRecovery* RecoveryOf(const TMDIChild& window) const;
  // The window's unsaved text is kept from now on; each document window is handed over as it
  // opens.
  void Watch(TMDIChild& window);
  // The start-up's part: opens a document window for each unsaved text an ended run left (runs
  // still going keep theirs) and says once what came back, what did not and why, and whether
  // unsaved text can be kept at all. A start-up with nothing to say says nothing.
  void BringBackUnsavedText();

 private:
  struct StartReport;
  // Brings back one document an ended run left, or says why not.
  void BringBack(EndedRun& run, const LeftJournal& left, StartReport& report);
  // Says once when journals cannot be written (or no folder can be had) for a few seconds, and
  // again when they can.
  void CheckWriting();
  void Unwatch(const QObject* window);
  // window is about to write the file at path: journals based on it are made whole first.
  void BeforeWriting(const TMDIChild& window, const std::string& path);
  void EndWhenIdle();

  RecoveryOwner& owner_;
  std::unique_ptr<RecoveryFolder> folder_;
  JournalWriter writer_;
  std::vector<std::unique_ptr<DocumentRecovery>> recoveries_;
  // Looks for base files another program changed, then at the health of the writing.
  QTimer check_;
  std::function<void()> end_;
  bool toldFailing_ = false;
  bool toldNoFolder_ = false;
};

}  // namespace kestal
