// StatusBar of the main window: a bar of fixed-width text panels (hint panel and clock panel).
// Only the main window writes the panels; Qt's own status tips never reach them.
#pragma once

#include <QWidget>
#include <vector>

class QLabel;

namespace kestal {

class StatusBar : public QWidget {
  Q_OBJECT

 public:
  struct Panel {
    int width;
    Qt::Alignment alignment;
  };
  StatusBar(const std::vector<Panel>& panels, QWidget* parent);

  QString PanelText(int index) const;
  void SetPanelText(int index, const QString& text);
  int PanelWidth(int index) const;
  void SetPanelWidth(int index, int width);

 signals:
  void Resized();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Place();

  std::vector<QLabel*> panels_;
  std::vector<int> widths_;  // as set; a panel may be drawn narrower to fit the bar
};

}  // namespace kestal
