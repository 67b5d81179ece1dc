// The text the control hands to the clipboard and to the X11 selection: its bytes (a snapshot that
// shares the document's buffers), turned into characters only when another program asks for them,
// with the line breaks programs of the platform expect (LF, CR LF on Windows). The control's own
// paste recognises it and takes the bytes as they are, so a copy and paste between its windows
// needs no conversion.
#pragma once

#include <QClipboard>
#include <QMimeData>
#include <memory>

#include "core/document/text_store.h"

namespace kestal {

class ClipboardData : public QMimeData {
  Q_OBJECT

 public:
  explicit ClipboardData(std::shared_ptr<const TextSnapshot> bytes = nullptr);

  // The bytes of the text it holds.
  virtual std::shared_ptr<const TextSnapshot> Bytes() const { return bytes_; }
  // Whether it holds any, found without copying them.
  virtual bool HoldsText() const { return bytes_ != nullptr; }

  QStringList formats() const override;
  bool hasFormat(const QString& type) const override;

 protected:
  QVariant retrieveData(const QString& type, QMetaType wanted) const override;

 private:
  std::shared_ptr<const TextSnapshot> bytes_;
};

// Length positions of the store at pos, cut at the breaks (a range edge inside a break takes it
// whole), as a snapshot that shares the store's buffers: a later change to the store leaves it as
// it is. run does the work: it may hand it to another thread, which only reads the store.
std::shared_ptr<const TextSnapshot> SnapshotRange(const TextStore& store, TextPos pos,
                                                  TextPos length, const TextStore::WorkRunner& run);

// What a paste from mode brings, as bytes: ours as they are, another program's text through the
// code page with every break (CR LF, LF, CR) a line break; null when it holds no text.
std::shared_ptr<const TextSnapshot> PastedBytes(QClipboard::Mode mode);
// Whether a paste from mode may bring anything, without fetching or converting it.
bool CanPaste(QClipboard::Mode mode);

}  // namespace kestal
