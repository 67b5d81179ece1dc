// The help window: the help document when the program has it, a clear message when not; one
// window, not modal, reused.
#include "platform/help_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>
#include <QWindow>

#include "tests/support/qt_test_support.h"

namespace kestal {
namespace {

// Asks the viewer for help by a help file's name and then inspects the text browser that Window()
// hands back, so Window() is read only after ShowHelpContents. The name maps to a resource path
// with its letter case ignored. A name that has no document still brings up a visible window,
// titled with the name as it was given.
TEST(HelpViewer, NamesTheDocumentAfterTheHelpFile) {
  EXPECT_EQ(HelpViewer::DocumentFor("Kespad.hlp"), ":/help/kespad.html");
  EXPECT_EQ(HelpViewer::DocumentFor("kespad.hlp"), ":/help/kespad.html");
}

TEST(HelpViewer, ShowsTheHelpDocumentInOneReusedWindow) {
  testing::TestApplication();
  HelpViewer help;
  help.ShowHelpContents("Kespad.hlp");
  QTextBrowser* window = help.Window();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(window->isWindow());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_FALSE(window->testAttribute(Qt::WA_QuitOnClose));
  EXPECT_EQ(window->windowTitle(), window->documentTitle());
  EXPECT_FALSE(window->documentTitle().isEmpty());
  EXPECT_FALSE(window->toPlainText().contains("not found"));

  // Closing must only hide the window: the pointer is used again below, and the same file spelled
  // in another case has to bring the same widget back.
  window->close();
  help.ShowHelpContents("kespad.hlp");
  EXPECT_EQ(help.Window(), window);
  EXPECT_TRUE(window->isVisible());
}

TEST(HelpViewer, OpensOverItsOwnerAndReadsWithTheKeysOfADocument) {
  testing::TestApplication();
  QWidget owner;
  owner.setGeometry(200, 150, 900, 700);
  owner.show();
  HelpViewer help(&owner);
  help.ShowHelpContents("Kespad.hlp");
  QTextBrowser* window = help.Window();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isWindow());
  // Centred over the owner, up to the window's frame, which is known only once it shows.
  EXPECT_LE((window->frameGeometry().center() - owner.frameGeometry().center()).manhattanLength(),
            8);
  // The native handle exists only after the widget has been shown, and it carries the tie that
  // keeps the window above its owner.
  ASSERT_NE(window->windowHandle(), nullptr);
  EXPECT_EQ(window->windowHandle()->transientParent(), owner.windowHandle());

  // The key clicks below rely on focus, so the window is made active first.
  QApplication::setActiveWindow(window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  QScrollBar* bar = window->verticalScrollBar();
  // Without a range to scroll, the start and end checks would hold whatever the keys did.
  ASSERT_GT(bar->maximum(), 0);
  QTest::keyClick(window, Qt::Key_End, Qt::ControlModifier);
  EXPECT_TRUE(testing::RunEventsUntil([&] { return bar->value() == bar->maximum(); }));
  QTest::keyClick(window, Qt::Key_Home, Qt::ControlModifier);
  EXPECT_TRUE(testing::RunEventsUntil([&] { return bar->value() == 0; }));
  QTest::keyClick(window, Qt::Key_Escape);
  EXPECT_FALSE(window->isVisible());
}

TEST(HelpViewer, SaysSoWhenTheProgramHasNoHelpDocument) {
  testing::TestApplication();
  HelpViewer help;
  help.ShowHelpContents("Other.hlp");
  ASSERT_NE(help.Window(), nullptr);
  EXPECT_TRUE(help.Window()->isVisible());
  EXPECT_EQ(help.Window()->windowTitle(), "Other.hlp");
  EXPECT_TRUE(help.Window()->toPlainText().contains("(Other.hlp) were not found"));
}

}  // namespace
}  // namespace kestal
