// What the text control paints: the selection only with focus, and control bytes as visible
// pictures.
#include <QImage>
#include <QPalette>

#include "tests/platform/text/text_control_fixture.h"

namespace kestal {
namespace {

TEST_F(TextControlTest, SelectionIsHiddenWithoutFocus) {
  SetText({"selected text"});
  control_.SelectAll();
  const QColor highlight = control_.palette().color(QPalette::Highlight);
  // Counts pixels of exactly the highlight colour along one pixel row near the top of the first
  // line. Glyph pixels differ and are not counted, hence a lower bound rather than an exact
  // number. grab() renders at once, so no paint event has to be awaited.
  const auto highlighted = [&] {
    const QImage image = control_.viewport()->grab().toImage();
    int n = 0;
    for (int x = 0; x < image.width(); ++x) n += image.pixelColor(x, 3) == highlight;
    return n;
  };
  // Without focus here, finding no highlight at the end would prove nothing.
  ASSERT_TRUE(control_.hasFocus());
  EXPECT_GT(highlighted(), 20);
  QWidget other;
  other.show();
  other.activateWindow();
  other.setFocus();
  control_.clearFocus();
  EXPECT_EQ(highlighted(), 0);
}

TEST_F(TextControlTest, ControlBytesAreVisible) {
  // Counts the pixels that differ from the background in the first text row, 60 pixels wide,
  // whatever their colour.
  const auto inked = [&] {
    const QImage image = control_.viewport()->grab().toImage();
    const QColor base = control_.palette().color(QPalette::Base);
    int n = 0;
    for (int y = 0; y < RowHeight(); ++y) {
      for (int x = 0; x < 60; ++x) n += image.pixelColor(x, y) != base;
    }
    return n;
  };
  // A caret would count as ink too; the empty line has to give exactly 0 to be a baseline for the
  // control bytes.
  control_.clearFocus();
  SetText({""});
  EXPECT_EQ(inked(), 0);
  SetText({std::string("\x01\x1b\r\n", 4)});
  EXPECT_GT(inked(), 10);
}

}  // namespace
}  // namespace kestal
