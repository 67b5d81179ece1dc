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
    panels_.push_back(label);
    widths_.push_back(std::max(0, panel.width));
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
  return widths_.at(index);
}

void StatusBar::SetPanelWidth(int index, int width) {
  widths_.at(index) = std::max(0, width);
  Place();
}

// Panels sit side by side from the left at their own widths, each one starting where the one
// before it ends. The widths come from the window's outer width, which counts the frame: where a
// frame makes the bar narrower than that, the last panel (the clock) is kept inside the bar and the
// panel before it gives way. What still does not fit is clipped, so the panels never set a minimum
// width for the window.
void StatusBar::Place() {
  constexpr int top = 2;
  const int panelHeight = std::max(0, height() - top);
  std::vector<QRect> places;
  int x = 0;
  for (const int panelWidth : widths_) {
    places.emplace_back(x, top, panelWidth, panelHeight);
    x += panelWidth;
  }
  if (places.size() >= 2 && places.back().right() >= width()) {
    QRect& last = places.back();
    last.moveLeft(std::max(0, width() - last.width()));
    QRect& before = places[places.size() - 2];
    before.setWidth(std::clamp(last.left() - before.left(), 0, before.width()));
  }
  for (std::size_t i = 0; i < panels_.size(); ++i) panels_[i]->setGeometry(places[i]);
}

void StatusBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Place();
  emit Resized();
}

}  // namespace kestal
