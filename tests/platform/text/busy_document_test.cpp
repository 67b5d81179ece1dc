// A document whose text long work reads or rewrites cannot change meanwhile: an edit that comes
// through the accessibility interface (or an input method) during a large save, Encode or paste
// waits and is made after the work, as one undo step of its own, and what assistive technology
// reads meanwhile is nothing rather than a half-rewritten text. The QApplication is the one
// text_control_test.cpp sets up for this test program.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QTimer>
#include <functional>
#include <string>

#include "core/encoded_document.h"
#include "platform/text/clipboard_data.h"
#include "platform/text/long_work.h"
#include "tests/platform/text/text_control_fixture.h"
#include "tests/support/temp_dir.h"

namespace kestal {
namespace {

constexpr int kLines = 420'000;  // of 100 bytes: past what runs at once
const QString kInserted = QStringLiteral("INSERTED ");

class BusyDocumentTest : public TextControlTest {
 protected:
  void SetUp() override {
    TextControlTest::SetUp();
    SplitText text;
    text.starts.assign(1, 0);
    for (int i = 0; i < kLines; ++i) {
      std::string line = "line " + std::to_string(i) + " ";
      line.resize(100, static_cast<char>('a' + i % 26));
      original_.push_back(line);
      text.bytes += line;
      text.starts.push_back(text.bytes.size());
    }
    control_.Store().Reset(std::move(text));
    QCoreApplication::processEvents();
    control_.SetModified(false);
  }

  QAccessibleInterface* Accessible() { return QAccessible::queryAccessibleInterface(&control_); }

  // Runs command; during its long work, a timer does what assistive technology does: reads the
  // text, then inserts kInserted at offset 0.
  void InsertDuring(const std::function<void()>& command) {
    bool running = true;
    bool insertedDuringWork = false;
    QTimer::singleShot(0, &control_, [&] {
      if (!running) return;
      insertedDuringWork = control_.StoreWorking();
      QAccessibleInterface* accessible = Accessible();
      seenDuringWork_ = accessible->textInterface()->text(0, 20);
      countDuringWork_ = accessible->textInterface()->characterCount();
      accessible->editableTextInterface()->insertText(0, kInserted);
    });
    const int countBefore = Accessible()->textInterface()->characterCount();
    command();
    running = false;
    ASSERT_TRUE(insertedDuringWork) << "the work was over before the edit came";
    EXPECT_EQ(seenDuringWork_, QString());
    EXPECT_EQ(countDuringWork_, countBefore);
    // Not yet: the command finishes first.
    EXPECT_NE(control_.Lines().Get(0).substr(0, 9), "INSERTED ");
    QCoreApplication::processEvents();
  }

  // The text is expected but for kInserted before its first line, which one Undo takes back.
  void ExpectInsertedOnce(const Lines& expected) {
    EXPECT_TRUE(control_.Modified());
    ASSERT_EQ(control_.Lines().Count(), static_cast<LineIndex>(expected.size()));
    EXPECT_EQ(control_.Lines().Get(0), "INSERTED " + expected[0]);
    control_.Undo();
    EXPECT_TRUE(LinesOf(control_) == expected);
  }

  Lines original_;
  QString seenDuringWork_ = QStringLiteral("not read");
  int countDuringWork_ = -1;
};

std::string Joined(const Lines& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += "\r\n";
    text += lines[i];
  }
  return text;
}

TEST_F(BusyDocumentTest, AnEditDuringASaveIsMadeAfterItAndTheFileIsWhole) {
  const testing::TempDir dir;
  const std::string file = dir.File("big.txt");
  InsertDuring([&] {
    control_.Lines().SaveToFile(file);
    control_.SetModified(false);  // what the editor does once the save is done
  });
  EXPECT_TRUE(testing::TempDir::Read(file) == Joined(original_));
  ExpectInsertedOnce(original_);
}

TEST_F(BusyDocumentTest, AnEditDuringEncodeIsMadeAfterItAndUndoneAlone) {
  InsertDuring([&] { EncodeDocument(control_.Lines(), MakeKey("pw")); });
  ASSERT_FALSE(IsEncoded(control_.Lines()));
  const std::string first = control_.Lines().Get(0);
  control_.Undo();
  EXPECT_TRUE(IsEncoded(control_.Lines()));
  EXPECT_EQ("INSERTED " + control_.Lines().Get(0), first);
  EXPECT_TRUE(control_.Modified());
  control_.Undo();
  EXPECT_TRUE(LinesOf(control_) == original_);
}

TEST_F(BusyDocumentTest, AnEditDuringAPasteIsMadeAfterItAndUndoneAlone) {
  // Copied from another document: its bytes are copied in, which is long work.
  TextStore other;
  SplitText text;
  text.starts.assign(1, 0);
  for (const std::string& line : original_) {
    text.bytes += line;
    text.starts.push_back(text.bytes.size());
  }
  other.Reset(std::move(text));
  QGuiApplication::clipboard()->setMimeData(
      new ClipboardData(std::make_shared<const TextSnapshot>(other.Snapshot(0, other.Length()))));
  control_.SetSelection(control_.Length(), control_.Length());
  InsertDuring([&] { control_.PasteFromClipboard(); });
  Lines pasted = original_;
  pasted.back() += original_.front();
  pasted.insert(pasted.end(), original_.begin() + 1, original_.end());
  ExpectInsertedOnce(pasted);
  control_.Undo();
  EXPECT_TRUE(LinesOf(control_) == original_);
}

// Changes held back are made in the order they came, an input method's commit among them, and
// a selection set meanwhile is where the next of them lands.
TEST_F(BusyDocumentTest, HeldChangesAreMadeInTheOrderTheyCame) {
  const testing::TempDir dir;
  bool running = true;
  QTimer::singleShot(0, &control_, [&] {
    if (!running) return;
    QAccessibleInterface* accessible = Accessible();
    accessible->editableTextInterface()->insertText(0, QStringLiteral("A"));
    accessible->textInterface()->setSelection(0, 0, 1);
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("B"));
    QCoreApplication::sendEvent(&control_, &commit);
    accessible->editableTextInterface()->insertText(1, QStringLiteral("C"));
  });
  control_.Lines().SaveToFile(dir.File("big.txt"));
  running = false;
  EXPECT_EQ(control_.Lines().Get(0), original_[0]);
  QCoreApplication::processEvents();
  EXPECT_EQ(control_.Lines().Get(0), "BC" + original_[0]);
}

}  // namespace
}  // namespace kestal
