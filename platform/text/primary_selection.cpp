/*
 * Offers a control's selected text as the PRIMARY selection, in two forms. Follow puts up a live
 * object that reads the control at each request. Keep swaps that object for a fixed copy, so it
 * has to run while the old selection and text can still be read.
 */
#include "platform/text/primary_selection.h"

#include <QClipboard>
#include <QGuiApplication>

#include "platform/text/clipboard_data.h"
#include "platform/text/long_work.h"

namespace kestal {
namespace {

// The control's selection as it is when a program asks for it.
class LiveSelection final : public ClipboardData {
 public:
  LiveSelection(const PrimarySelection::Source& source, QObject* owner)
      : source_(source), owner_(owner) {}

  std::shared_ptr<const TextSnapshot> Bytes() const override {
    return HoldsText() ? source_.SelectedBytes() : nullptr;
  }
  bool HoldsText() const override { return owner_ && source_.SelectedLength() > 0; }

 private:
  const PrimarySelection::Source& source_;
  QPointer<QObject> owner_;
};

}  // namespace

void PrimarySelection::Follow() {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (source_.SelectedLength() == 0 || !clipboard->supportsSelection()) return;
  // The live object reads the selection afresh, so one still on offer also serves a changed
  // selection.
  if (offered_ && clipboard->ownsSelection()) return;
  offered_ = new LiveSelection(source_, owner_);
  clipboard->setMimeData(offered_, QClipboard::Selection);
}

void PrimarySelection::Keep() {
  // Null once Qt has deleted the live object, as when another program took the selection, which
  // must then be left alone.
  if (!offered_) return;
  QClipboard* clipboard = QGuiApplication::clipboard();
  const TextPos length = source_.SelectedLength();
  std::shared_ptr<const TextSnapshot> bytes;
  if (length > 0 && static_cast<std::uint64_t>(length) <= kLongWorkBytes) {
    bytes = source_.SelectedBytes();
  }
  if (bytes) {
    clipboard->setMimeData(new ClipboardData(std::move(bytes)), QClipboard::Selection);
  } else if (clipboard->ownsSelection()) {
    clipboard->clear(QClipboard::Selection);
  }
  offered_ = nullptr;
}

}  // namespace kestal
