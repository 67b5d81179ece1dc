// The about box: its components where the table puts them, every line readable within the box;
// what closes it.
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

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

// Shown by the About command the box closes only by OK or its close button; as the splash, only
// by its timer or its close button. Escape closes neither.
TEST_F(AboutBoxTest, EscapeLeavesTheBoxOpen) {
  bool openAfterEscape = false;
  QTimer::singleShot(100, [&] {
    QTest::keyClick(about.get(), Qt::Key_Escape);
    openAfterEscape = QApplication::activeModalWidget() == about.get();
    about->Button1->click();
  });
  ShowMain();
  form->HelpAboutItemClick();
  EXPECT_TRUE(openAfterEscape);
  EXPECT_FALSE(about->isVisible());

  bool splashAfterEscape = false;
  QTimer::singleShot(100, [&] {
    QTest::keyClick(about.get(), Qt::Key_Escape);
    splashAfterEscape = QApplication::activeModalWidget() == about.get();
  });
  about->Timer1.setInterval(400);
  about->Timer1.start();
  about->Button1->setEnabled(false);
  about->ShowModal();
  EXPECT_TRUE(splashAfterEscape);
  EXPECT_FALSE(about->isVisible());
}

// A screen reader finds every component of the box by a name and a role, the picture too.
TEST_F(AboutBoxTest, EveryComponentHasANameAndARoleOnTheAccessibilityTree) {
  about->show();
  QAccessibleInterface* box = QAccessible::queryAccessibleInterface(about.get());
  ASSERT_NE(box, nullptr);
  int components = 0;
  for (int i = 0; i < box->childCount(); ++i) {
    const QAccessibleInterface* component = box->child(i);
    ASSERT_NE(component, nullptr) << i;
    const QString name = component->object() ? component->object()->objectName() : QString();
    EXPECT_FALSE(component->text(QAccessible::Name).trimmed().isEmpty()) << name.toStdString();
    ++components;
  }
  EXPECT_EQ(components, 9);
  const QAccessibleInterface* image =
      QAccessible::queryAccessibleInterface(about->findChild<QLabel*>("Image1"));
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->role(), QAccessible::Graphic);
  EXPECT_EQ(image->text(QAccessible::Name), "Kestal Notepad 1.1: a kestrel beside a notepad");
  about->hide();
}

}  // namespace
}  // namespace kestal::testing
