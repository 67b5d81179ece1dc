// The style of the menus: a disabled item is highlighted under the mouse and the keyboard like any
// other, so that its hint still reaches the status bar; choosing it does nothing.
#pragma once

#include <QProxyStyle>

namespace kestal {

class MenuStyle : public QProxyStyle {
 public:
  MenuStyle();

  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override;
};

}  // namespace kestal
