// Keeps one document window's unsaved text recoverable: a journal of its changes since it was last
// loaded or saved, written under the session's folder within a second or so of a change, and
// removed when the text is saved or the window closes for good.
#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <optional>
#include <string>

#include "core/document/change_journal.h"

namespace kestal {

class JournalWriter;
class TMDIChild;
class TextControl;

class DocumentRecovery : public QObject {
  Q_OBJECT

 public:
  DocumentRecovery(TMDIChild& window, JournalWriter& writer, std::string path);
  ~DocumentRecovery() override;

  // Whether this is the recovery of that window (which may be on its way out).
  bool Watches(const QObject* window) const { return watched_ == window; }
  bool WritesTo(const std::string& path) const { return path_ == path; }
  const std::string& Name() const;
  // The journal at path already holds the text as it stands (brought back from an earlier run);
  // it is kept and written on from here.
  void Adopt(const std::string& path);
  // No journal holds the text as it stands (it was brought back in part, or the journal could
  // not be kept): the next write starts one anew with the whole text.
  void StartAnew();
  // Hands what changed since the last write to the writer. A whole text is read by the writer's
  // thread where it lies: meanwhile this thread runs the store's long work loop, or with now it
  // just waits (the editor is ending).
  void Write(bool now = false);
  // A write of the journal failed: it is written anew on the next tick.
  void WriteFailed();
  // Whether the last write of the journal failed.
  bool Failed() const;
  // True while the document's text is being changed or read by a worker.
  bool Working() const;
  // The journal no longer leans on the file it was based on, when that is the file known by
  // identity (any file when identity is nothing): its next write holds the whole text. Returns
  // whether it leaned on it.
  bool Unbase(const std::optional<FileIdentity>& identity);
  // The base file was changed or replaced by another program: the journal becomes whole.
  void CheckBase();

 private:
  void Changed();
  // The text is its file's again (loaded or saved), or the window closed for good: nothing kept.
  void Forget();

  const QObject* watched_;
  QPointer<TMDIChild> window_;
  QPointer<TextControl> memo_;
  JournalWriter& writer_;
  std::string path_;
  ChangeJournal journal_;
  // What the journal's records apply to: the file the text was last loaded from or saved to, as
  // it was then, or (nothing) an empty text.
  std::optional<FileIdentity> baseFile_;
  std::string basePath_;
  bool started_ = false;  // the journal file exists
  QTimer delay_;
};

}  // namespace kestal
