#include "platform/text/primary_selection.h"

#include <QGuiApplication>

#include "platform/text/clipboard_data.h"
#include "platform/text/long_work.h"
#include "platform/text/text_control.h"

namespace kestal {
namespace {

// The control's selection as it is when a program asks for it.
class LiveSelection final : public ClipboardData {
 public:
  explicit LiveSelection(TextControl& control) : control_(&control) {}

  std::shared_ptr<const SplitText> Bytes() const override {
    if (!HoldsText()) return nullptr;
    return std::make_shared<const SplitText>(
        control_->RangeBytes(control_->SelStart(), control_->SelLength()));
  }
  bool HoldsText() const override { return control_ && control_->SelLength() > 0; }

 private:
  QPointer<TextControl> control_;
};

}  // namespace

void PrimarySelection::Follow() {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (control_.SelLength() == 0 || !clipboard->supportsSelection()) return;
  if (offered_ && clipboard->ownsSelection()) return;
  offered_ = new LiveSelection(control_);
  clipboard->setMimeData(offered_, QClipboard::Selection);
}

void PrimarySelection::Keep() {
  if (!offered_) return;
  QClipboard* clipboard = QGuiApplication::clipboard();
  const TextPos length = control_.SelLength();
  if (length > 0 && static_cast<std::uint64_t>(length) <= kLongWorkBytes) {
    clipboard->setMimeData(new ClipboardData(std::make_shared<const SplitText>(
                               control_.RangeBytes(control_.SelStart(), length))),
                           QClipboard::Selection);
  } else if (clipboard->ownsSelection()) {
    clipboard->clear(QClipboard::Selection);
  }
  offered_ = nullptr;
}

}  // namespace kestal
