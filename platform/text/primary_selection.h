// The X11 habit of a selection beside the clipboard: while text is selected in a control, it is
// what the PRIMARY selection offers, read from the control only when a program asks. When the
// selection goes or the text is about to change, what it held stays on offer as a copy (or, past
// what is copied at once, the selection is given up). Nothing of it where the platform has no
// selection.
#pragma once

#include <QPointer>

namespace kestal {

class TextControl;
class ClipboardData;

class PrimarySelection {
 public:
  explicit PrimarySelection(TextControl& control) : control_(control) {}
  PrimarySelection(const PrimarySelection&) = delete;
  PrimarySelection& operator=(const PrimarySelection&) = delete;

  // The control's selection changed: a selection that is not empty is offered.
  void Follow();
  // The selection is about to go, or the text under it to change: what the selection offers of
  // this control is kept as it is now.
  void Keep();

 private:
  TextControl& control_;
  QPointer<ClipboardData> offered_;  // Qt owns it, and deletes it when another owner comes
};

}  // namespace kestal
