// A document window on its own, held by a small owner instead of the main window: the icon it is
// given, and the close question with what each answer does.
#include <QIcon>
#include <QPixmap>
#include <QPointer>
#include <stdexcept>
#include <vector>

#include "core/errors.h"
#include "platform/application.h"
#include "platform/text/text_control.h"
#include "shell/child_win.h"
#include "tests/support/qt_test_support.h"
#include "tests/support/scripted_dialogs.h"

#include <gtest/gtest.h>

namespace kestal::testing {
namespace {

// Drives a real document window through its close question, with this owner standing in for the
// main window. The owner records each save asked for and can make it fail, while the scripted
// dialogs supply the answers, which must be set before the call that asks. A closed window deletes
// itself, so the fixture follows it through a QPointer and deletes only what is left.
class Owner final : public DocumentOwner {
 public:
  Owner() {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::red);
    icon_ = QIcon(pixmap);
  }
  Application& App() override { return app; }
  const QIcon& DocumentIcon() const override { return icon_; }
  // The request is recorded before the failure is thrown, so failed saves count too. Only a save
  // that succeeds clears the modified flag.
  void SaveDocument(TMDIChild& window, bool askName) override {
    saves.push_back(askName);
    if (failSave) throw Error("Cannot create file " + window.Caption());
    window.Memo1->SetModified(false);
  }

  // Must be declared before app, whose initializer takes it: members are built in the order of
  // declaration.
  ScriptedDialogs dialogs;
  Application app{dialogs};
  std::vector<bool> saves;  // askName of each save asked for
  bool failSave = false;

 private:
  QIcon icon_;
};

class ChildWinTest : public ::testing::Test {
 protected:
  ChildWinTest() {
    TestApplication();
    // The title ends in a space, yet the close question is expected to show it without one.
    app().SetTitle("Kestal Notepad ");
    child = new TMDIChild(owner);
    child->SetCaption("a.txt");
    child->show();
  }
  ~ChildWinTest() override { delete child.data(); }

  Application& app() { return owner.app; }
  // Whether the window has deleted itself, as it does once closed.
  bool Gone() {
    return RunEventsUntil([&] {
      // Qt holds back deferred deletes until control returns to the right event loop, so they are
      // sent by hand here. Otherwise the window could outlive the wait.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      return child.isNull();
    });
  }
  void Modify() { child->Memo1->ReplaceSelection(QStringLiteral("x")); }

  Owner owner;
  QPointer<TMDIChild> child;
};

TEST_F(ChildWinTest, ShowsTheOwnersIconAndItsCaption) {
  // Copies of a QIcon share one cache key, so equal keys mean the window has the owner's icon and
  // not a lookalike.
  EXPECT_EQ(child->windowIcon().cacheKey(), owner.DocumentIcon().cacheKey());
  EXPECT_EQ(child->windowTitle(), QStringLiteral("a.txt"));
  EXPECT_FALSE(child->Memo1->WordWrap());
}

TEST_F(ChildWinTest, CloseQuestionOnlyForAModifiedTextAndEachAnswerDoesItsPart) {
  const struct {
    const char* name;
    bool modified;
    Answer answer;
    bool closes;
    std::vector<bool> saves;
  } cases[] = {
      {"unmodified: no question", false, Answer::Cancel, true, {}},
      {"yes saves under its name", true, Answer::Yes, true, {false}},
      {"no closes without saving", true, Answer::No, true, {}},
      {"cancel keeps the window", true, Answer::Cancel, false, {}},
  };
  // FormCloseQuery only tells whether the window may close, so one window serves all the cases.
  // The records are cleared each time, and an answer is scripted only where a question is due.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    child->Memo1->SetModified(c.modified);
    owner.saves.clear();
    owner.dialogs.ClearShown();
    if (c.modified) owner.dialogs.AnswerAsk(c.answer);
    EXPECT_EQ(child->FormCloseQuery(), c.closes);
    EXPECT_EQ(owner.saves, c.saves);
    ASSERT_EQ(owner.dialogs.Shown().size(), c.modified ? 1u : 0u);
    if (c.modified) {
      EXPECT_EQ(owner.dialogs.Last().kind, DialogKind::Ask);
      EXPECT_EQ(owner.dialogs.Last().title, "Kestal Notepad");
      EXPECT_EQ(owner.dialogs.Last().text, "Save changes to the document?");
    }
  }
}

TEST_F(ChildWinTest, AFailedSaveShowsTheErrorAndKeepsTheWindowOpen) {
  Modify();
  owner.failSave = true;
  owner.dialogs.AnswerAsk(Answer::Yes);
  // Two dialogs follow one another: the question, then the error from the save, whose message
  // gains a full stop.
  owner.dialogs.AcknowledgeError();
  child->close();
  ASSERT_FALSE(child.isNull());
  EXPECT_TRUE(child->isVisible());
  EXPECT_FALSE(child->Closing());
  EXPECT_EQ(owner.dialogs.Last().text, "Cannot create file a.txt.");

  owner.failSave = false;
  owner.dialogs.AnswerAsk(Answer::Yes);
  // The failed save left the text modified, so closing asks again and needs a second answer.
  child->close();
  EXPECT_TRUE(Gone());
}

TEST_F(ChildWinTest, AnAgreedCloseAsksNothing) {
  Modify();
  child->CloseAgreed();
  EXPECT_TRUE(owner.dialogs.Shown().empty());
  EXPECT_TRUE(Gone());
  // The text was modified, yet no save is asked for: the changes go with the window.
  EXPECT_TRUE(owner.saves.empty());
}

}  // namespace
}  // namespace kestal::testing
