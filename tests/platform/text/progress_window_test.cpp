// A long open or save shows a window of its own with how far it is, reachable by assistive
// technology as a progress bar and a Cancel push button; Cancel stops an open (the document keeps
// its text) and a save by replacement (the old file stays, no other is left), and a save in place
// shows no Cancel. The work here waits on its thread until the window has been seen, standing in
// for a slow disk. The QApplication is the one text_control_test.cpp sets up for this program.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "core/work_progress.h"
#include "platform/text/long_work.h"
#include "tests/platform/text/text_control_fixture.h"
#include "tests/support/temp_dir.h"

namespace kestal {
namespace {

using testing::TempDir;

// What assistive technology finds in the progress window while it is shown.
struct SeenWindow {
  bool shown = false;
  QString barName;
  bool cancelOffered = false;
};

QWidget* ShownProgressWindow() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->objectName() == QLatin1String("ProgressWindow") && w->isVisible()) return w;
  }
  return nullptr;
}

// Walks the window's accessible children; presses Cancel when press is set and it is there.
void Inspect(QWidget* window, bool press, SeenWindow& seen) {
  QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window);
  for (int i = 0; i < root->childCount(); ++i) {
    QAccessibleInterface* child = root->child(i);
    if (child->role() == QAccessible::ProgressBar) seen.barName = child->text(QAccessible::Name);
    if (child->role() == QAccessible::Button &&
        child->text(QAccessible::Name) == QLatin1String("Cancel") && !child->state().invisible) {
      seen.cancelOffered = true;
      if (press) child->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }
  }
  seen.shown = true;
}

class ProgressWindowTest : public TextControlTest {
 protected:
  // Runs command with the store's long work held on its thread, as said by kind, name and
  // cancellable, until the progress window has been seen (and Cancel pressed, when press is set
  // and it offers one); then the real work runs.
  SeenWindow WatchDuring(const std::function<void()>& command, WorkProgress::Kind kind,
                         bool cancellable, bool press) {
    SeenWindow seen;
    std::atomic<bool> release = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      QWidget* window = ShownProgressWindow();
      if (!window || seen.shown) return;
      Inspect(window, press, seen);
      // A pressed Cancel lands a moment later (the button shows it was pressed).
      release = !(press && seen.cancelOffered);
    });
    poll.start(5);
    control_.Store().SetWorkRunner([&](std::uint64_t bytes, const std::function<void()>& work) {
      control_.RunStoreWork(bytes, [&] {
        WorkProgress* progress = ThreadProgress();
        progress->Begin(kind, "big.txt", cancellable);
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!release && !progress->CancelAsked() && std::chrono::steady_clock::now() < limit) {
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        work();
      });
    });
    const auto restore = [&] {
      control_.Store().SetWorkRunner(
          [this](std::uint64_t bytes, const std::function<void()>& work) {
            control_.RunStoreWork(bytes, work);
          });
    };
    try {
      command();
    } catch (...) {
      restore();
      throw;
    }
    restore();
    EXPECT_TRUE(seen.shown);
    EXPECT_EQ(seen.barName,
              kind == WorkProgress::Kind::Reading ? "Opening big.txt" : "Saving big.txt");
    EXPECT_EQ(ShownProgressWindow(), nullptr);
    return seen;
  }
};

std::string BigText() {
  std::string text;
  while (text.size() < (40 << 20)) text += std::string(62, 'x') + "\r\n";
  return text;
}

TEST_F(ProgressWindowTest, CancelStopsAnOpenAndTheDocumentKeepsItsText) {
  const TempDir dir;
  const std::string path = dir.Write("big.txt", BigText());
  SetText({"kept", "text"});
  bool cancelled = false;
  const SeenWindow seen = WatchDuring(
      [&] {
        try {
          control_.Lines().LoadFromFile(path);
        } catch (const WorkCancelled&) {
          cancelled = true;
        }
      },
      WorkProgress::Kind::Reading, true, true);
  EXPECT_TRUE(seen.cancelOffered);
  EXPECT_TRUE(cancelled);
  EXPECT_TRUE(LinesOf(control_) == (Lines{"kept", "text"}));
}

TEST_F(ProgressWindowTest, CancelStopsASaveByReplacementAndTheOldFileStays) {
  const TempDir dir;
  const std::string path = dir.Write("big.txt", "old\r\n");
  control_.Lines().Put(0, std::string(40 << 20, 'n'));
  bool cancelled = false;
  const SeenWindow seen = WatchDuring(
      [&] {
        try {
          control_.Lines().SaveToFile(path);
        } catch (const WorkCancelled&) {
          cancelled = true;
        }
      },
      WorkProgress::Kind::Writing, true, true);
  EXPECT_TRUE(seen.cancelOffered);
  EXPECT_TRUE(cancelled);
  EXPECT_TRUE(TempDir::Read(path) == "old\r\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                          std::filesystem::directory_iterator()),
            1);
}

TEST_F(ProgressWindowTest, ASaveInPlaceOffersNoCancelAndCompletes) {
  const TempDir dir;
  const std::string path = dir.Write("big.txt", "old\r\n");
  ASSERT_EQ(::link(path.c_str(), dir.File("other name").c_str()), 0);
  const std::string text(40 << 20, 'n');
  control_.Lines().Put(0, text);
  const SeenWindow seen = WatchDuring([&] { control_.Lines().SaveToFile(path); },
                                      WorkProgress::Kind::Writing, false, true);
  EXPECT_FALSE(seen.cancelOffered);
  EXPECT_TRUE(TempDir::Read(path) == text);
}

}  // namespace
}  // namespace kestal
