/*
 * Sorts entries into drive, folder or file, and names regular files by their extension.
 */
#include "platform/file_kind_icons.h"

#include <QMimeDatabase>

namespace kestal {

QIcon FileKindIconProvider::icon(const QFileInfo& info) const {
  // A root is a directory too, so this test must precede isDir().
  if (info.isRoot()) return icon(Drive);
  if (info.isDir()) return icon(Folder);
  return icon(File);
}

QString FileKindIconProvider::type(const QFileInfo& info) const {
  if (!info.isFile() || info.isRoot()) return QFileIconProvider::type(info);
  const QMimeType byName =
      QMimeDatabase().mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
  if (byName.isDefault()) return QStringLiteral("File");
  return byName.comment().isEmpty() ? byName.name() : byName.comment();
}

}  // namespace kestal
