// The about box: its components where the table puts them, every line readable within the box.
#include <QLabel>
#include <QPushButton>

#include "tests/shell/shell_fixture.h"

namespace kestal::testing {
namespace {

using AboutBoxTest = ShellTest;

TEST_F(AboutBoxTest, ComponentsSitWhereDesignedAndEveryLineFits) {
  EXPECT_EQ(about->windowTitle(), "About Kestal Notepad (Version 1.1)");
  EXPECT_EQ(about->size(), QSize(407, 232));
  EXPECT_EQ(about->Button1->geometry(), QRect(168, 184, 75, 25));
  EXPECT_EQ(about->Button1->text(), "&OK");
  const auto* image = about->findChild<QLabel*>("Image1");
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->geometry(), QRect(8, 16, 201, 153));
  EXPECT_EQ(image->pixmap().size(), QSize(200, 150));
  EXPECT_EQ(about->findChild<QLabel*>("Label6")->text(), "English version.Also available in ");
  for (int i = 1; i <= 7; ++i) {
    const auto* label = about->findChild<QLabel*>(QStringLiteral("Label%1").arg(i));
    ASSERT_NE(label, nullptr) << i;
    EXPECT_EQ(label->x(), 232) << i;
    EXPECT_EQ(label->y(), 16 + 24 * (i - 1)) << i;
    EXPECT_LE(label->geometry().right(), about->width()) << label->text().toStdString();
  }
}

}  // namespace
}  // namespace kestal::testing
