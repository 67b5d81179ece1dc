// Glyphs: the two halves of the picture become the Normal and Disabled images, each with its own
// bottom-left colour transparent and every other colour kept.
#include "platform/glyphs.h"

#include <gtest/gtest.h>

#include <QPixmap>

#include "tests/support/qt_test_support.h"
#include "tests/support/temp_dir.h"

namespace kestal {
namespace {

// 4 x 2: normal half "o" (olive) background with one red pixel; disabled half "p" (purple)
// background with one grey pixel, and an olive pixel that must stay there.
const char kGlyph[] = R"(/* XPM */
static char *glyph[] = {
"4 2 4 1",
"o c #808000",
"r c #FF0000",
"p c #800080",
"g c #808080",
"rogo",
"oopp"};
)";

TEST(Glyphs, ResourceNameOfAButton) {
  EXPECT_EQ(GlyphResource("OpenBtn"), ":/glyphs/OpenBtn.xpm");
}

TEST(Glyphs, EachHalfLosesItsOwnBackgroundColourOnly) {
  testing::TestApplication();
  testing::TempDir dir;
  const QIcon icon = LoadGlyph(QString::fromStdString(dir.Write("glyph.xpm", kGlyph)));
  ASSERT_FALSE(icon.isNull());

  const QImage normal = icon.pixmap(QSize(2, 2), QIcon::Normal).toImage();
  ASSERT_EQ(normal.size(), QSize(2, 2));
  EXPECT_EQ(normal.pixel(0, 0), qRgb(255, 0, 0));
  EXPECT_EQ(qAlpha(normal.pixel(1, 0)), 0);
  EXPECT_EQ(qAlpha(normal.pixel(0, 1)), 0);

  const QImage disabled = icon.pixmap(QSize(2, 2), QIcon::Disabled).toImage();
  ASSERT_EQ(disabled.size(), QSize(2, 2));
  EXPECT_EQ(disabled.pixel(0, 0), qRgb(128, 128, 128));
  EXPECT_EQ(disabled.pixel(1, 0), qRgb(128, 128, 0));  // olive is not this half's background
  EXPECT_EQ(qAlpha(disabled.pixel(0, 1)), 0);
  EXPECT_EQ(qAlpha(disabled.pixel(1, 1)), 0);
}

TEST(Glyphs, AMissingPictureGivesANullIcon) {
  testing::TestApplication();
  EXPECT_TRUE(LoadGlyph(":/glyphs/NoSuchButton.xpm").isNull());
}

}  // namespace
}  // namespace kestal
