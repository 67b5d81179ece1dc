/*
 * Cuts a double-width picture into halves, clears each half's background and stores the two as
 * states of one icon.
 */
#include "platform/glyphs.h"

#include <QPixmap>

namespace kestal {

QString GlyphResource(const std::string& buttonName) {
  return QStringLiteral(":/glyphs/") + QString::fromStdString(buttonName) + QStringLiteral(".xpm");
}

QImage WithTransparentBackground(const QImage& image) {
  // This format has 32-bit pixels with alpha, which the QRgb access below relies on.
  QImage out = image.convertToFormat(QImage::Format_ARGB32);
  if (out.isNull()) return out;
  // Read before the loop, because the loop overwrites this pixel too.
  const QRgb background = out.pixel(0, out.height() - 1);
  for (int y = 0; y < out.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x)
      if (line[x] == background) line[x] = qRgba(0, 0, 0, 0);
  }
  return out;
}

QIcon LoadGlyph(const QString& fileName) {
  const QImage picture(fileName);
  if (picture.isNull() || picture.width() < 2) return {};
  // An odd width loses its last column: 33 gives two halves of 16.
  const int width = picture.width() / 2;
  QIcon icon;
  icon.addPixmap(
      QPixmap::fromImage(WithTransparentBackground(picture.copy(0, 0, width, picture.height()))),
      QIcon::Normal);
  icon.addPixmap(QPixmap::fromImage(
                     WithTransparentBackground(picture.copy(width, 0, width, picture.height()))),
                 QIcon::Disabled);
  return icon;
}

}  // namespace kestal
