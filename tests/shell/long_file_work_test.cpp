// A long open or save seen from the editor: Cancel in the progress window leaves no window of a
// stopped open, at start-up too (where the progress shows before the main window, which shows
// once the start-up files are open), and a stopped save leaves the file as it was and the
// document modified; none of them reports an error. The store's work waits on its thread until
// the window has been seen, standing in for a slow disk.
#include <QEvent>
#include <QMdiArea>
#include <memory>
#include <string>

#include "platform/text/text_control.h"
#include "tests/platform/text/slow_store_work.h"
#include "tests/shell/shell_fixture.h"

namespace kestal::testing {
namespace {

std::string BigText() {
  std::string text;
  while (text.size() < (40 << 20)) text += std::string(62, 'x') + "\r\n";
  return text;
}

// Slows the store work of each document window as it is made.
class SlowNewWindows final : public QObject {
 public:
  SlowNewWindows(TMainForm& form, WorkProgress::Kind kind) : form_(form), kind_(kind) {
    form.ClientArea()->viewport()->installEventFilter(this);
  }

  std::unique_ptr<SlowStoreWork> slow;
  bool mainVisibleWhenSeen = true;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::ChildAdded) return false;
    auto* child = qobject_cast<TMDIChild*>(static_cast<QChildEvent*>(event)->child());
    if (child && !slow) {
      slow = std::make_unique<SlowStoreWork>(*child->Memo1, kind_, "big.txt", true, true);
      slow->onSeen = [this] { mainVisibleWhenSeen = form_.isVisible(); };
    }
    return false;
  }

 private:
  TMainForm& form_;
  WorkProgress::Kind kind_;
};

class LongFileWorkTest : public ShellTest {
 protected:
  // big.txt opened through File > Open, its one line then replaced by text: a save of it is long
  // work.
  TMDIChild& OpenChanged(const std::string& text) {
    const std::string path = dir.Write("big.txt", "old\r\n");
    dialogs.ChooseOpenFile(path);
    form->Item("FileOpenItem")->trigger();
    Settle();
    EXPECT_EQ(Captions().size(), 1u);
    TMDIChild& child = *form->Children().at(0);
    child.Memo1->Lines().Put(0, text);
    return child;
  }
};

TEST_F(LongFileWorkTest, ACancelledOpenLeavesNoWindowAndNoError) {
  ShowMain();
  const std::string path = dir.Write("big.txt", BigText());
  SlowNewWindows watch(*form, WorkProgress::Kind::Reading);
  dialogs.ChooseOpenFile(path);
  form->Item("FileOpenItem")->trigger();
  Settle();
  ASSERT_TRUE(watch.slow);
  EXPECT_TRUE(watch.slow->Seen().cancelOffered);
  EXPECT_TRUE(Captions().empty());
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_EQ(dialogs.Shown()[0].kind, DialogKind::OpenFile);
}

TEST_F(LongFileWorkTest, AtStartUpTheProgressShowsBeforeTheMainWindowAndCancelLeavesTheFileOut) {
  const std::string path = dir.Write("big.txt", BigText());
  const std::string other = dir.Write("small.txt", "small\r\n");
  SlowNewWindows watch(*form, WorkProgress::Kind::Reading);
  StartUp({path, other});
  ASSERT_TRUE(watch.slow);
  EXPECT_TRUE(watch.slow->Seen().shown);
  EXPECT_FALSE(watch.mainVisibleWhenSeen);
  EXPECT_EQ(Captions(), std::vector<std::string>{other});
  EXPECT_TRUE(dialogs.Shown().empty());
}

TEST_F(LongFileWorkTest, ACancelledSaveLeavesTheFileAndTheDocumentModified) {
  ShowMain();
  TMDIChild& child = OpenChanged(std::string(40 << 20, 'n'));
  const std::string path = dir.File("big.txt");
  ASSERT_TRUE(child.Memo1->Modified());
  {
    const SlowStoreWork slow(*child.Memo1, WorkProgress::Kind::Writing, "big.txt", true, true);
    form->Item("FileSaveItem")->trigger();
    Settle();
    EXPECT_TRUE(slow.Seen().cancelOffered);
  }
  EXPECT_TRUE(TempDir::Read(path) == "old\r\n");
  EXPECT_TRUE(child.Memo1->Modified());
  EXPECT_EQ(dialogs.Shown().size(), 1u);
}

// Assistive technology can press a menu item while the keys and clicks wait: the command is
// turned away until the work is done.
TEST_F(LongFileWorkTest, AMenuCommandDuringALongSaveIsTurnedAway) {
  ShowMain();
  const std::string text(40 << 20, 'n');
  TMDIChild& child = OpenChanged(text);
  const std::string path = dir.File("big.txt");
  {
    SlowStoreWork slow(*child.Memo1, WorkProgress::Kind::Writing, "big.txt", true, false);
    slow.onSeen = [&] { form->Item("FileNewItem")->trigger(); };
    form->Item("FileSaveItem")->trigger();
    Settle();
    EXPECT_TRUE(slow.Seen().shown);
  }
  EXPECT_TRUE(TempDir::Read(path) == text + "\r\n");
  EXPECT_EQ(Captions().size(), 1u);
  form->Item("FileNewItem")->trigger();
  Settle();
  EXPECT_EQ(Captions().size(), 2u);
}

}  // namespace
}  // namespace kestal::testing
