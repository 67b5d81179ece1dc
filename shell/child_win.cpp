/*
 * Wraps a text control in an MDI subwindow, keeps the caption together with the path it resolves
 * to, and decides whether the window may close. Closing runs through closeEvent, which asks
 * FormCloseQuery unless CloseAgreed has already set agreed_.
 */
#include "shell/child_win.h"

#include <QCloseEvent>

#include "platform/application.h"
#include "platform/base/drive_map.h"
#include "platform/text/text_control.h"
#include "shell/fonts.h"
#include "shell/titles.h"

namespace kestal {

TMDIChild::TMDIChild(DocumentOwner& owner) : owner_(owner) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("MDI Child"));
  setWindowIcon(owner_.DocumentIcon());
  setFont(SystemFont());
  Memo1 = new TextControl(this);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->SetWordWrap(false);
  setWidget(Memo1);
}

void TMDIChild::SetCaption(const std::string& caption) {
  caption_ = caption;
  path_ = ResolveDriveName(caption);
  setWindowTitle(QString::fromUtf8(caption));
}

void TMDIChild::savefile(const std::string& name) {
  // Under its own caption the text goes to the path resolved when that caption was set; another
  // name is resolved now.
  const std::string path = name == caption_ ? path_ : ResolveDriveName(name);
  emit Saving(path);
  Memo1->Lines().SaveToFile(path, name);
}

bool TMDIChild::FormCloseQuery() {
  if (!Memo1->Modified()) return true;
  switch (owner_.App().dialogs().Ask(kCaption, "Save changes to the document?")) {
    case Answer::Yes: {
      const bool toItsFile = HasFile;
      owner_.SaveDocument(*this, false);
      // A save over a file another program changed, which the user turned down, keeps the window.
      return !(toItsFile && Memo1->Modified());
    }
    case Answer::No:
      return true;
    case Answer::Cancel:
      return false;
  }
  return false;
}

void TMDIChild::CloseAgreed() {
  agreed_ = true;
  close();
}

void TMDIChild::closeEvent(QCloseEvent* event) {
  bool mayClose = agreed_;
  // If FormCloseQuery throws, the assignment never happens and mayClose stays false, so a failed
  // save does not count as consent.
  if (!mayClose) owner_.App().Run([&] { mayClose = FormCloseQuery(); });
  if (!mayClose) {
    event->ignore();
    return;
  }
  // Set before the base class handles the event, so code that runs during it already sees
  // Closing() as true.
  closing_ = true;
  QMdiSubWindow::closeEvent(event);
  if (event->isAccepted()) emit ClosingForGood();
}

}  // namespace kestal
