#include "platform/menu_style.h"

#include <QApplication>

namespace kestal {

// The proxy follows the application's style, so the menus keep the look of the rest.
MenuStyle::MenuStyle() : QProxyStyle(QApplication::style()->name()) {}

int MenuStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                         QStyleHintReturn* returnData) const {
  if (hint == SH_Menu_AllowActiveAndDisabled) return 1;
  return QProxyStyle::styleHint(hint, option, widget, returnData);
}

}  // namespace kestal
