// The X11 habit of a selection beside the clipboard: while text is selected in a control, it is
// what the PRIMARY selection offers, read from the control only when a program asks. When the
// selection goes or the text is about to change, what it held stays on offer as a copy (or, past
// what is copied at once, the selection is given up). Nothing of it where the platform has no
// selection.
#pragma once

#include <QPointer>
#include <memory>

#include "core/document/text_snapshot.h"
#include "core/line_list.h"

class QObject;

namespace kestal {

class ClipboardData;

class PrimarySelection {
 public:
  // What the selection asks of the control whose selection it offers.
  class Source {
   public:
    virtual TextPos SelectedLength() const = 0;
    // The selected bytes; nothing while they cannot be read (the control's store works).
    virtual std::shared_ptr<const TextSnapshot> SelectedBytes() const = 0;

   protected:
    ~Source() = default;
  };

  // owner: the control; what is offered of it reads nothing once it is gone.
  PrimarySelection(const Source& source, QObject& owner) : source_(source), owner_(&owner) {}
  PrimarySelection(const PrimarySelection&) = delete;
  PrimarySelection& operator=(const PrimarySelection&) = delete;

  // The control's selection changed: a selection that is not empty is offered.
  void Follow();
  // The selection is about to go, or the text under it to change: what the selection offers of
  // this control is kept as it is now.
  void Keep();

 private:
  const Source& source_;
  QPointer<QObject> owner_;
  QPointer<ClipboardData> offered_;  // Qt owns it, and deletes it when another owner comes
};

}  // namespace kestal
