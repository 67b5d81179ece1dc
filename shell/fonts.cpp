#include "shell/fonts.h"

#include <QStringList>

namespace kestal {

void InstallFontSubstitutes() {
  const QStringList sans{QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"),
                         QStringLiteral("Sans Serif")};
  QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), sans);
  QFont::insertSubstitutions(QStringLiteral("System"), sans);
}

QFont SansSerifFont() {
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setPixelSize(11);
  return font;
}

QFont SystemFont() {
  QFont font(QStringLiteral("System"));
  font.setPixelSize(13);
  return font;
}

}  // namespace kestal
