#include "shell/fonts.h"

#include <QFontInfo>
#include <QStringList>

namespace kestal {

void InstallFontSubstitutes() {
  const QStringList sans{QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                         QStringLiteral("Nimbus Sans"), QStringLiteral("DejaVu Sans")};
  QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), sans);
  QFont::insertSubstitutions(QStringLiteral("System"), sans);
}

// The fonts with Arial's widths come close to MS Sans Serif; DejaVu Sans, the one sans face every
// Debian desktop has, is about a tenth wider, so it is narrowed to keep the designed lines whole.
QFont SansSerifFont() {
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setPixelSize(11);
  if (QFontInfo(font).family().startsWith(QLatin1String("DejaVu"))) font.setStretch(90);
  return font;
}

QFont SystemFont() {
  QFont font(QStringLiteral("System"));
  font.setPixelSize(13);
  return font;
}

}  // namespace kestal
