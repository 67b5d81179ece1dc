// The Window menu's arrangements of the document windows.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>
#include <cmath>

#include "shell/child_win.h"
#include "shell/main_form.h"

namespace kestal {

void TMainForm::WindowCascadeItemClick() {
  clientArea_->cascadeSubWindows();
}

// Horizontal tiling: the windows are set in columns of rows, with more rows than columns, so two
// or three windows lie one above the other across the whole width; the last column takes the
// windows left over. Minimized windows keep their icons in a row along the bottom.
void TMainForm::WindowTileItemClick() {
  std::vector<TMDIChild*> windows;
  int iconHeight = 0;
  for (TMDIChild* child : FocusOrder()) {
    if (child->isMinimized())
      iconHeight = std::max(iconHeight, child->height());
    else
      windows.push_back(child);
  }
  if (windows.empty()) return;
  const int count = static_cast<int>(windows.size());
  const int columns = std::max(1, static_cast<int>(std::sqrt(static_cast<double>(count))));
  int rows = count / columns;
  const QRect area = clientArea_->viewport()->rect();
  const int height = std::max(1, area.height() - iconHeight);
  const int width = area.width() / columns;
  int next = 0;
  for (int column = 0; column < columns; ++column) {
    if (column == columns - 1) rows = count - next;
    const int rowHeight = height / rows;
    for (int row = 0; row < rows; ++row, ++next) {
      TMDIChild* window = windows[next];
      if (window->isMaximized()) window->showNormal();
      window->setGeometry(column * width, row * rowHeight, width, rowHeight);
    }
  }
}

// Minimized windows in rows along the bottom of the client area, left to right.
void TMainForm::WindowArrangeItemClick() {
  const QRect area = clientArea_->viewport()->rect();
  int x = 0;
  int y = area.height();
  for (TMDIChild* child : Children()) {
    if (!child->isMinimized()) continue;
    const QSize size = child->size();
    if (x > 0 && x + size.width() > area.width()) {
      x = 0;
      y -= size.height();
    }
    child->move(x, y - size.height());
    x += size.width();
  }
}

// Least recently focused first.
void TMainForm::WindowMinimizeItemClick() {
  std::vector<TMDIChild*> order = FocusOrder();
  std::reverse(order.begin(), order.end());
  for (TMDIChild* child : order) child->showMinimized();
}

}  // namespace kestal
