// Keeps one document window's unsaved text recoverable: a journal of its changes since it was last
// loaded or saved, written under the session's folder within a second or so of a change, and
// removed when the text is saved or the window closes for good.
#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <optional>
#include <string>

#include "platform/text/model/change_journal.h"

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
  // The journal at path already holds the text as it stands (brought back from an earlier run);
  // it is kept and written on from here.
  void Adopt(const std::string& path);
  // No journal holds the text as it stands (it was brought back in part, or the journal could
  // not be kept): the next write starts one anew with the whole text.
  void StartAnew();
  // Hands what changed since the last write to the writer.
  void Write();

 private:
  bool eventFilter(QObject* watched, QEvent* event) override;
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
  bool started_ = false;  // the journal file exists
  QTimer delay_;
};

}  // namespace kestal
