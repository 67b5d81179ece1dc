// File drops with real drop events: local files anywhere over the window, in drop order, never
// taken as text by a child; other URLs left out; switched off when the window stops taking drops.
#include "platform/file_drops.h"

#include <gtest/gtest.h>

#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>
#include <QVBoxLayout>

#include "tests/support/qt_test_support.h"

namespace kestal {
namespace {

using Names = std::vector<std::string>;

// A window with a text field filling its layout and a drop target on the window. The target's
// callback records the names of each drop as one entry in drops, which the tests compare as a
// whole.
class FileDropsTest : public ::testing::Test {
 protected:
  FileDropsTest() {
    testing::TestApplication();
    auto* layout = new QVBoxLayout(&window);
    child = new QLineEdit(&window);  // a text widget that would insert a dropped name as text
    layout->addWidget(child);
    window.show();
  }

  // Sends a drag over target and then drops it; whether the drag was taken.
  bool Drop(QWidget* target, const QList<QUrl>& urls,
            Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction) {
    const bool taken = testing::SendUrlDrop(target, urls, actions, &lastAction);
    // Runs the events still waiting after the drop, as the names are delivered from the event loop
    // and not during the drop itself.
    QApplication::processEvents();
    return taken;
  }

  QWidget window;
  // Belongs to window as its Qt parent, which deletes it.
  QLineEdit* child;
  std::vector<Names> drops;
  // Filled in by SendUrlDrop through the pointer passed to it.
  Qt::DropAction lastAction = Qt::IgnoreAction;
  // Declared last because it takes the address of window and its callback writes to drops; it is
  // therefore also destroyed before both of them.
  FileDropTarget target{&window, [this](const Names& names) { drops.push_back(names); }};
};

// The names are not in alphabetical order, so sorting them would be noticed, and one holds a
// space, which a URL carries in encoded form.
const QList<QUrl> kThreeFiles = {QUrl::fromLocalFile("/tmp/c.txt"),
                                 QUrl::fromLocalFile("/tmp/a b.txt"),
                                 QUrl::fromLocalFile("/tmp/b.ini")};

TEST_F(FileDropsTest, ThreeFilesOverAChildArriveInDropOrderAndAreNotInsertedAsText) {
  EXPECT_TRUE(window.acceptDrops());
  EXPECT_TRUE(Drop(child, kThreeFiles));
  ASSERT_TRUE(testing::RunEventsUntil([&] { return !drops.empty(); }));
  EXPECT_EQ(drops, (std::vector<Names>{{"/tmp/c.txt", "/tmp/a b.txt", "/tmp/b.ini"}}));
  EXPECT_EQ(child->text(), "");
  EXPECT_EQ(lastAction, Qt::CopyAction);
}

// The events are sent by hand here because Drop() runs the event loop afterwards and would hide
// the delay. Directly after the drop event the list must still be empty; one entry follows once
// events run.
TEST_F(FileDropsTest, TheNamesArriveOnlyAfterTheDropHasEnded) {
  QMimeData data;
  data.setUrls(kThreeFiles);
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&window, &enter);
  QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&window, &drop);
  EXPECT_TRUE(drop.isAccepted());
  EXPECT_TRUE(drops.empty());
  EXPECT_TRUE(testing::RunEventsUntil([&] { return drops.size() == 1; }));
}

// A drag with no local file at all is refused. In the mixed one only /tmp/x remains, and the
// single entry in drops also shows that the refused drag delivered no empty list.
TEST_F(FileDropsTest, UrlsThatNameNoLocalFileAreLeftOut) {
  EXPECT_FALSE(Drop(&window, {QUrl("https://example.org/a.txt")}));
  EXPECT_TRUE(Drop(&window, {QUrl("https://example.org/a.txt"), QUrl::fromLocalFile("/tmp/x"),
                             QUrl("sftp://host/y")}));
  ASSERT_TRUE(testing::RunEventsUntil([&] { return !drops.empty(); }));
  EXPECT_EQ(drops, (std::vector<Names>{{"/tmp/x"}}));
}

// After an accepted move the source of a drag may delete its files, so move must not be the chosen
// action. With move and link offered, the answer is link.
TEST_F(FileDropsTest, AMoveOnlyDragIsRefusedSoTheFilesAreNeverMoved) {
  EXPECT_FALSE(Drop(&window, kThreeFiles, Qt::MoveAction));
  EXPECT_TRUE(Drop(&window, kThreeFiles, Qt::MoveAction | Qt::LinkAction));
  EXPECT_EQ(lastAction, Qt::LinkAction);
}

TEST_F(FileDropsTest, OtherWindowsAreLeftAlone) {
  QLineEdit other;
  other.show();
  // The result is ignored on purpose: a line edit may accept the drop by itself, and what counts
  // is that nothing reaches the target of the first window.
  Drop(&other, kThreeFiles);
  QApplication::processEvents();
  EXPECT_TRUE(drops.empty());
}

TEST_F(FileDropsTest, SwitchedOffTheWindowTakesNoDrops) {
  target.SetEnabled(false);
  EXPECT_FALSE(window.acceptDrops());
  EXPECT_FALSE(Drop(&window, kThreeFiles));
  QApplication::processEvents();
  EXPECT_TRUE(drops.empty());
}

}  // namespace
}  // namespace kestal
