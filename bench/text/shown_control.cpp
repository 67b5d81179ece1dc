/*
 * Pumps events until a new control's window is exposed, then paints it, so a caller's timing
 * starts after that work.
 */
#include "bench/text/shown_control.h"

#include <QCoreApplication>
#include <QWindow>
#include <chrono>

namespace kestal::bench {

std::unique_ptr<TextControl> ShownControl() {
  auto control = std::make_unique<TextControl>();
  control->resize(1000, 700);
  control->show();
  const auto start = std::chrono::steady_clock::now();
  // After five seconds the control is returned even if still unexposed.
  while (!control->windowHandle()->isExposed() &&
         std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
    QCoreApplication::processEvents();
  }
  control->viewport()->repaint();
  return control;
}

}  // namespace kestal::bench
