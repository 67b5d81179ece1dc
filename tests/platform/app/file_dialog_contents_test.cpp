// The real file dialogs never read a file's contents on the GUI thread: special files listed or
// typed in them answer at once. (The dialogs list no FIFOs or devices; those can only be typed.)
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QTest>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "platform/qt_dialogs.h"
#include "tests/support/qt_test_support.h"
#include "tests/support/temp_dir.h"

namespace kestal {
namespace {

using namespace std::chrono_literals;
using testing::ModalDialogDriver;
using testing::TempDir;
using testing::TypeAndConfirm;

// Ends the test program when the GUI thread has not come back within the bound: a dialog frozen
// on a read would otherwise hang the test for good.
class Watchdog {
 public:
  Watchdog(std::chrono::seconds bound, std::string what)
      : thread_([this, bound, what = std::move(what)] {
          std::unique_lock lock(mutex_);
          if (!done_changed_.wait_for(lock, bound, [this] { return done_; })) {
            std::fprintf(stderr, "FAILED: no answer from the GUI thread within %llds: %s\n",
                         static_cast<long long>(bound.count()), what.c_str());
            std::fflush(stderr);
            std::_Exit(1);
          }
        }) {}
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;
  ~Watchdog() {
    {
      const std::lock_guard lock(mutex_);
      done_ = true;
    }
    done_changed_.notify_all();
    thread_.join();
  }

 private:
  std::mutex mutex_;
  std::condition_variable done_changed_;
  bool done_ = false;
  std::thread thread_;
};

// The names of the files in one folder that anything in this process or another opened.
class OpenedFiles {
 public:
  explicit OpenedFiles(const std::string& folder) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    EXPECT_GE(fd_, 0);
    EXPECT_GE(inotify_add_watch(fd_, folder.c_str(), IN_OPEN | IN_ACCESS), 0);
  }
  OpenedFiles(const OpenedFiles&) = delete;
  OpenedFiles& operator=(const OpenedFiles&) = delete;
  ~OpenedFiles() { close(fd_); }

  std::set<std::string> Names() {
    alignas(inotify_event) char buffer[4096];
    for (ssize_t got; (got = read(fd_, buffer, sizeof buffer)) > 0;) {
      for (ssize_t at = 0; at < got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        if (event->len > 0 && !(event->mask & IN_ISDIR)) names_.insert(event->name);
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
    return names_;
  }

 private:
  int fd_;
  std::set<std::string> names_;
};

// The type column of name in folder's listing, once the listing holds it.
QString ListedType(QFileDialog* dialog, const QString& folder, const QString& name) {
  auto* model = dialog->findChild<QFileSystemModel*>();
  if (!model) return {};
  const QModelIndex parent = model->index(folder);
  for (int row = 0; row < model->rowCount(parent); ++row) {
    const QModelIndex entry = model->index(row, 0, parent);
    if (model->fileName(entry) == name) return model->type(entry);
  }
  return {};
}

// Shows the dialog on folder, waits for listed to be listed with its type, then types typed and
// confirms: the dialog must hand typed back, within a bound that load alone never reaches.
void ListAndType(bool save, const QString& folder, const QString& listed, const QString& typed) {
  const std::string what = (save ? "Save as on " : "Open on ") + folder.toStdString();
  const Watchdog watchdog(120s, what);
  QtDialogs dialogs;
  FileDialogState state{.filter = "All files(*.*)|*.*"};
  ModalDialogDriver driver(
      [&](QWidget* widget) {
        auto* dialog = qobject_cast<QFileDialog*>(widget);
        ASSERT_NE(dialog, nullptr);
        dialog->setDirectory(folder);
        EXPECT_TRUE(testing::RunEventsUntil(
            [&] { return !ListedType(dialog, folder, listed).isEmpty(); }, 60s))
            << what << ": " << listed.toStdString() << " never listed";
        TypeAndConfirm(dialog, typed);
      },
      60s);
  ASSERT_TRUE(save ? dialogs.SaveFile(state) : dialogs.OpenFile(state)) << what;
  EXPECT_EQ(state.fileName, typed.toStdString()) << what;
}

TEST(FileDialogContentsTest, SpecialFilesListedAndTypedAnswerAtOnce) {
  testing::TestApplication();
  TempDir dir;
  dir.Write("notes", "words\n");
  const std::string fifo = dir.File("pipe");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const QString folder = QString::fromStdString(dir.Path().string());
  // /proc/kmsg, readable by root, blocks a read until the kernel logs something.
  const QString procListed = QFile::exists("/proc/kmsg") ? "kmsg" : "cpuinfo";
  for (const bool save : {false, true}) {
    ListAndType(save, "/proc", procListed, "/proc/cpuinfo");
    ListAndType(save, folder, "notes", QString::fromStdString(fifo));
  }
}

TEST(FileDialogContentsTest, ListingNamesTypesWithoutOpeningFiles) {
  testing::TestApplication();
  TempDir dir;
  dir.Write("notes", "plain words, no extension to tell the type by\n");
  dir.Write("page.htm", "<html></html>\n");
  ASSERT_EQ(mkfifo(dir.File("pipe").c_str(), 0600), 0);
  const QString folder = QString::fromStdString(dir.Path().string());
  OpenedFiles opened(dir.Path().string());
  QtDialogs dialogs;
  FileDialogState state;
  ModalDialogDriver driver([&](QWidget* widget) {
    auto* dialog = qobject_cast<QFileDialog*>(widget);
    ASSERT_NE(dialog, nullptr);
    dialog->setDirectory(folder);
    for (const char* name : {"notes", "page.htm"})
      EXPECT_TRUE(testing::RunEventsUntil([&] {
        return !ListedType(dialog, folder, name).isEmpty();
      })) << name;
    EXPECT_EQ(ListedType(dialog, folder, "notes"), "File");
    EXPECT_TRUE(ListedType(dialog, folder, "page.htm").contains("HTML"))
        << ListedType(dialog, folder, "page.htm").toStdString();
    dialog->reject();
  });
  EXPECT_FALSE(dialogs.OpenFile(state));
  EXPECT_EQ(opened.Names(), std::set<std::string>{});
}

}  // namespace
}  // namespace kestal
