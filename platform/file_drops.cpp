#include "platform/file_drops.h"

#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

namespace kestal {
namespace {

std::vector<std::string> LocalFiles(const QMimeData* data) {
  std::vector<std::string> names;
  if (!data || !data->hasUrls()) return names;
  for (const QUrl& url : data->urls())
    if (url.isLocalFile()) names.push_back(QFile::encodeName(url.toLocalFile()).toStdString());
  return names;
}

}  // namespace

FileDropTarget::FileDropTarget(QWidget* window, Handler handler)
    : window_(window), handler_(std::move(handler)) {
  qApp->installEventFilter(this);
  SetEnabled(true);
}

FileDropTarget::~FileDropTarget() {
  SetEnabled(false);
}

void FileDropTarget::SetEnabled(bool enabled) {
  enabled_ = enabled;
  // Qt sends drags only over a window where some widget takes drops; the window itself does.
  if (window_) window_->setAcceptDrops(enabled);
}

bool FileDropTarget::IsOverWindow(QObject* watched) const {
  return window_ && watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == window_;
}

bool FileDropTarget::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) return false;
  if (!enabled_ || !IsOverWindow(watched)) return false;
  auto* drop = static_cast<QDropEvent*>(event);
  std::vector<std::string> names = LocalFiles(drop->mimeData());
  if (names.empty()) return false;

  // Never a move: the file manager would delete the files it took as moved.
  const Qt::DropActions possible = drop->possibleActions();
  if (possible & Qt::CopyAction)
    drop->setDropAction(Qt::CopyAction);
  else if (possible & Qt::LinkAction)
    drop->setDropAction(Qt::LinkAction);
  else
    return false;
  drop->accept();
  if (type == QEvent::Drop) {
    // The files open after the drop has ended, so the file manager is not kept waiting by a
    // question about one of them.
    QTimer::singleShot(0, this, [this, names = std::move(names)] {
      if (enabled_ && handler_) handler_(names);
    });
  }
  return true;
}

}  // namespace kestal
