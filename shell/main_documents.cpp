// The document windows of the main window: creating one, saving one, which one is active, and
// closing the main window after every document window has agreed.
#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMenuBar>
#include <QSessionManager>
#include <QStyle>
#include <algorithm>

#include "core/work_progress.h"
#include "platform/base/drive_map.h"
#include "platform/text/text_control.h"
#include "shell/child_win.h"
#include "shell/main_form.h"
#include "shell/status_bar.h"

namespace kestal {

// A new document window's default place: three quarters of the client area, each one a title bar
// lower and further right than the one before, starting again at the top left when it would no
// longer fit.
TMDIChild& TMainForm::OpenChild(bool isNew, const std::string& name) {
  const QSize area = ClientSize();
  const QSize size(area.width() * 3 / 4, area.height() * 3 / 4);
  const int step = std::max(1, style()->pixelMetric(QStyle::PM_TitleBarHeight));
  const int places =
      std::max(1, std::min(area.width() - size.width(), area.height() - size.height()) / step + 1);
  const int place = ChildCount() % places;
  auto* child = new TMDIChild(*this);
  clientArea_->addSubWindow(child);
  if (recovery_) recovery_->Watch(*child);
  child->setGeometry(QRect(QPoint(place * step, place * step), size));
  child->HasFile = false;
  child->SetCaption(name);
  child->show();
  clientArea_->setActiveSubWindow(child);
  if (isNew) return *child;
  // Taken before the read, so that a change made while it runs is seen afterwards.
  const std::optional<FileState> state = ReadFileState(child->Path());
  try {
    child->Memo1->Lines().LoadFromFile(child->Path(), name);
  } catch (const WorkCancelled&) {
    // An open the user stopped leaves no window behind.
    child->CloseAgreed();
    throw;
  }
  child->HasFile = true;
  child->Memo1->SetModified(false);
  NoteFileState(*child, state);
  return *child;
}

void TMainForm::SaveDocument(TMDIChild& window, bool askName) {
  if (!askName && window.HasFile) {
    if (!MaySaveOver(window)) return;
    window.savefile(window.Caption());
    window.HasFile = true;
    NoteFileState(window, ReadFileState(window.Path()));
    window.Memo1->SetModified(false);
    return;
  }
  SaveDialog1.fileName.clear();
  if (!app_.dialogs().SaveFile(SaveDialog1)) return;
  const std::string path = SaveDialog1.fileName;
  window.savefile(path);
  window.HasFile = true;
  window.SetCaption(path);
  NoteFileState(window, ReadFileState(window.Path()));
  window.Memo1->SetModified(false);
}

// The client area's size, or while the main window is hidden the size it will have when shown.
QSize TMainForm::ClientSize() const {
  if (clientArea_->isVisible()) return clientArea_->viewport()->size();
  return QSize(width(), height() - menuBar()->sizeHint().height() - speedPanel_->height() -
                            statusBar_->height());
}

TMDIChild* TMainForm::ActiveChild() const {
  auto* child = qobject_cast<TMDIChild*>(clientArea_->currentSubWindow());
  return child && !child->Closing() ? child : nullptr;
}

std::vector<TMDIChild*> TMainForm::Children() const {
  std::vector<TMDIChild*> children;
  for (QMdiSubWindow* window : clientArea_->subWindowList(QMdiArea::CreationOrder)) {
    auto* child = qobject_cast<TMDIChild*>(window);
    if (child && !child->Closing()) children.push_back(child);
  }
  return children;
}

bool TMainForm::AnyDocumentWorking() const {
  const std::vector<TMDIChild*> children = Children();
  return std::any_of(children.begin(), children.end(),
                     [](const TMDIChild* child) { return child->Memo1->StoreWorking(); });
}

std::vector<TMDIChild*> TMainForm::FocusOrder() const {
  std::vector<TMDIChild*> order = Children();
  const auto neverFocused = std::stable_partition(
      order.begin(), order.end(), [](const TMDIChild* child) { return child->FocusStamp != 0; });
  std::sort(order.begin(), neverFocused,
            [](const TMDIChild* a, const TMDIChild* b) { return a->FocusStamp > b->FocusStamp; });
  return order;
}

void TMainForm::TrackFocus(QWidget* now) {
  for (QWidget* widget = now; widget; widget = widget->parentWidget()) {
    if (auto* child = qobject_cast<TMDIChild*>(widget)) {
      child->FocusStamp = ++focusCount_;
      return;
    }
  }
}

bool TMainForm::CloseQueryAll() {
  for (TMDIChild* child : FocusOrder()) {
    bool mayClose = false;
    app_.Run([&] { mayClose = child->FormCloseQuery(); });
    if (!mayClose) return false;
  }
  return true;
}

void TMainForm::closeEvent(QCloseEvent* event) {
  if (sessionEndAgreed_) {
    for (TMDIChild* child : Children()) child->CloseAgreed();
    event->accept();
    return;
  }
  if (!CloseQueryAll()) {
    event->ignore();
    return;
  }
  for (TMDIChild* child : Children()) child->CloseAgreed();
  DragAcceptFiles(false);
  event->accept();
  emit Closed();
}

// At log-off the same questions are asked; if all agree the session ends the program without the
// main window's close handler.
void TMainForm::CommitSession(QSessionManager& manager) {
  if (manager.allowsInteraction()) {
    const bool agreed = AgreeToEndSession();
    manager.release();
    if (!agreed) manager.cancel();
  }
}

// The session manager ends the program by closing its windows. Another program may still call the
// log-off off, and the session then goes on without a word: so the agreement holds only until the
// user next types, clicks or drops something here, and the windows ask again after that.
bool TMainForm::AgreeToEndSession() {
  sessionEndAgreed_ = CloseQueryAll();
  if (sessionEndAgreed_) qApp->installEventFilter(this);
  return sessionEndAgreed_;
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::Drop:
      sessionEndAgreed_ = false;
      qApp->removeEventFilter(this);
      break;
    default:
      break;
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace kestal
