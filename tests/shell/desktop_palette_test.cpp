// The texts the editor draws on its own fixed colours stay readable under a dark desktop palette;
// the documents follow the desktop.
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "platform/text/text_control.h"
#include "shell/status_bar.h"
#include "tests/shell/shell_fixture.h"

namespace kestal {
namespace {

using testing::ShellTest;

double Luminance(QRgb rgb) {
  const auto channel = [](int value) {
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) + 0.0722 * channel(qBlue(rgb));
}

// The contrast of the text drawn in area against its background: the commonest colour there is
// the background, the one farthest from it in luminance is the text.
double TextContrast(QWidget* widget, const QRect& area) {
  const QImage image = widget->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
  std::map<QRgb, int> counts;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y)];
  if (counts.empty()) return 0;
  const QRgb background =
      std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
        return a.second < b.second;
      })->first;
  const double back = Luminance(background);
  double best = 1;
  for (const auto& [rgb, count] : counts) {
    const double text = Luminance(rgb);
    best = std::max(best, (std::max(back, text) + 0.05) / (std::min(back, text) + 0.05));
  }
  return best;
}

QPalette DarkPalette() {
  QPalette dark(QColor(0x35, 0x35, 0x35), QColor(0x2B, 0x2B, 0x2B));
  for (const auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
    dark.setColor(role, QColor(0xEE, 0xEE, 0xEE));
  dark.setColor(QPalette::Base, QColor(0x1E, 0x1E, 0x1E));
  return dark;
}

class DesktopPaletteTest : public ShellTest {
 protected:
  // The windows are made under the dark palette, as at a start on a dark desktop.
  DesktopPaletteTest() {
    form.reset();
    about.reset();
    QApplication::setPalette(DarkPalette());
    about = std::make_unique<TAboutBox>();
    form = std::make_unique<TMainForm>(app);
    form->SetAboutBox(*about);
  }
  ~DesktopPaletteTest() override { QApplication::setPalette(desktop_); }

 private:
  QPalette desktop_ = QApplication::palette();
};

TEST_F(DesktopPaletteTest, FixedColoursKeepTheirTextReadable) {
  ShowMain();
  form->StatusBarWidget()->SetPanelText(0, "Open a document from the disk");
  about->show();
  const struct {
    const char* part;
    std::function<QWidget*()> widget;
    std::function<QRect()> area;
  } cases[] = {
      {"menu title File", [&] { return form->menuBar(); },
       [&] { return form->menuBar()->actionGeometry(form->Menu("File1")->menuAction()); }},
      {"status bar hint", [&] { return form->StatusBarWidget(); },
       [&] {
         const auto* panel = form->StatusBarWidget()->findChildren<QLabel*>().front();
         return panel->geometry().adjusted(2, 2, -2, -2);
       }},
      {"about box label", [&] { return about.get(); },
       [&] { return about->findChild<QLabel*>("Label1")->geometry(); }},
      {"about box button", [&] { return about.get(); },
       [&] { return about->Button1->geometry().adjusted(3, 3, -3, -3); }},
  };
  for (const auto& c : cases) {
    const double contrast = TextContrast(c.widget(), c.area());
    RecordProperty(c.part, QString::number(contrast, 'f', 1).toStdString());
    EXPECT_GE(contrast, 4.5) << c.part;
  }
  // The fixed colours are the window's own: silver behind the menu titles and the buttons.
  EXPECT_EQ(form->menuBar()->palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0));
  EXPECT_EQ(form->Button("OpenBtn")->parentWidget()->palette().color(QPalette::Window),
            QColor(0xC0, 0xC0, 0xC0));
}

TEST_F(DesktopPaletteTest, DocumentsFollowTheDesktop) {
  ShowMain();
  const TMDIChild& child = NewDocument();
  EXPECT_EQ(child.Memo1->palette().color(QPalette::Base), DarkPalette().color(QPalette::Base));
  EXPECT_EQ(child.Memo1->palette().color(QPalette::Text), DarkPalette().color(QPalette::Text));
}

}  // namespace
}  // namespace kestal
