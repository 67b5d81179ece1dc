#include "shell/status_bar.h"

#include <QLabel>
#include <algorithm>

namespace kestal {

StatusBar::StatusBar(const std::vector<Panel>& panels, QWidget* parent) : QWidget(parent) {
  for (const Panel& panel : panels) {
    auto* label = new QLabel(this);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setAlignment(panel.alignment | Qt::AlignVCenter);
    label->resize(panel.width, 0);
    panels_.push_back(label);
  }
  Place();
}

QString StatusBar::PanelText(int index) const {
  return panels_.at(index)->text();
}

void StatusBar::SetPanelText(int index, const QString& text) {
  panels_.at(index)->setText(text);
}

int StatusBar::PanelWidth(int index) const {
  return panels_.at(index)->width();
}

void StatusBar::SetPanelWidth(int index, int width) {
  panels_.at(index)->resize(std::max(0, width), panels_.at(index)->height());
  Place();
}

// Panels sit side by side from the left at their own widths; the bar clips what does not fit, so
// they never set a minimum width for the window.
void StatusBar::Place() {
  int x = 0;
  for (QLabel* panel : panels_) {
    panel->setGeometry(x, 2, panel->width(), std::max(0, height() - 2));
    x += panel->width() + 2;
  }
}

void StatusBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Place();
  emit Resized();
}

}  // namespace kestal
