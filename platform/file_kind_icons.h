// The icons and type names of the file dialogs' lists, told from a file's name and kind alone.
// Qt's own provider asks the media-type database, which reads a file's first bytes on the GUI
// thread: a read that never returns (/proc/kmsg as root, a hung mount) would freeze the editor.
#pragma once

#include <QFileIconProvider>

namespace kestal {

class FileKindIconProvider : public QFileIconProvider {
 public:
  using QFileIconProvider::icon;
  QIcon icon(const QFileInfo& info) const override;
  // A regular file is named by the media type its name suggests; folders, drives, links and
  // special files as Qt names them (that never reads a file).
  QString type(const QFileInfo& info) const override;
};

}  // namespace kestal
