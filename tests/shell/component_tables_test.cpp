// The component tables against what they name: each handler name has a bound method and each bound
// method a component, each document command a component, each speed button its glyph.
#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <set>
#include <string>

#include "platform/glyphs.h"
#include "shell/component_rows.h"
#include "shell/main_form.h"
#include "tests/support/qt_test_support.h"

namespace kestal::testing {
namespace {

// Checks the tables of menu and speed button rows in both directions against the bindings of the
// main form. Handler names from both tables are looked up with FindBinding and gathered in one
// set, and the bindings are then checked against that set, so a binding nobody names fails too.
// The other tests match the document commands against the row names and render the button glyphs.
TEST(ComponentTables, EveryHandlerNameHasABoundMethodAndEveryMethodAComponent) {
  std::set<std::string> named;
  for (const MenuRow& row : MainMenuRows()) {
    // A menu row may have an empty handler name; it is neither looked up nor added to the set.
    if (*row.handler == '\0') continue;
    EXPECT_NE(TMainForm::FindBinding(row.handler), nullptr) << row.name << ": " << row.handler;
    named.insert(row.handler);
  }
  for (const ButtonRow& row : SpeedPanelRows()) {
    EXPECT_NE(TMainForm::FindBinding(row.handler), nullptr) << row.name << ": " << row.handler;
    named.insert(row.handler);
  }
  for (const TMainForm::Binding& binding : TMainForm::Bindings()) {
    EXPECT_TRUE(named.contains(binding.name)) << binding.name << " is bound but no row names it";
  }
  EXPECT_EQ(TMainForm::FindBinding("NoSuchHandler"), nullptr);
}

TEST(ComponentTables, EveryDocumentCommandIsAComponent) {
  std::set<std::string> components;
  for (const MenuRow& row : MainMenuRows()) components.insert(row.name);
  for (const ButtonRow& row : SpeedPanelRows()) components.insert(row.name);
  for (const char* name : DocumentCommandNames()) EXPECT_TRUE(components.contains(name)) << name;
}

TEST(ComponentTables, EverySpeedButtonHasAGlyphWithATransparentBackground) {
  // QPixmap needs a running QGuiApplication, so this comes before the first glyph is loaded.
  TestApplication();
  for (const ButtonRow& b : SpeedPanelRows()) {
    const QIcon icon = LoadGlyph(GlyphResource(b.name));
    ASSERT_FALSE(icon.isNull()) << b.name;
    for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
      const QImage image = icon.pixmap(QSize(b.imageSize, b.imageSize), mode).toImage();
      EXPECT_EQ(image.size(), QSize(b.imageSize, b.imageSize)) << b.name;
      // The bottom left pixel stands for the background: a glyph that paints this corner fails, in
      // the normal or the disabled look.
      EXPECT_EQ(qAlpha(image.pixel(0, b.imageSize - 1)), 0) << b.name;
    }
  }
}

}  // namespace
}  // namespace kestal::testing
