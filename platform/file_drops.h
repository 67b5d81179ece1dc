// Files dropped on a window from a file manager (the stand-in for the shell's file drops): an
// application-wide filter takes drags of local files anywhere over the window, its children
// included, before any child can take them as text, and hands their names on in drop order.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

namespace kestal {

class FileDropTarget : public QObject {
  Q_OBJECT

 public:
  using Handler = std::function<void(const std::vector<std::string>& names)>;

  // Accepts drops on window while enabled (from the start). handler gets the local file names of
  // each drop, as bytes for the file system, once the drop itself has ended; URLs that name no
  // local file are left out, and a drag that carries none is refused.
  FileDropTarget(QWidget* window, Handler handler);
  ~FileDropTarget() override;

  void SetEnabled(bool enabled);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool IsOverWindow(QObject* watched) const;

  QPointer<QWidget> window_;
  Handler handler_;
  bool enabled_ = false;
};

}  // namespace kestal
