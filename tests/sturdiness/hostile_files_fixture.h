// What the hostile-file tests share: the main window with a scripted user, the bytes a save
// writes for a raw text, a child process run as another user, and a watch on the window thread.
#pragma once

#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAction>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <iostream>
#include <random>
#include <string>

#include "core/text_file.h"
#include "platform/text/text_control.h"
#include "tests/shell/shell_fixture.h"

namespace kestal::testing {

// The bytes a save writes for what was loaded from raw: every break made CR LF.
inline std::string Normalised(const std::string& raw) {
  const SplitText split = SplitBytes(raw);
  std::string out;
  for (std::size_t k = 0; k + 1 < split.starts.size(); ++k) {
    if (k > 0) out += "\r\n";
    out.append(split.bytes, split.starts[k], split.starts[k + 1] - split.starts[k]);
  }
  return out;
}

inline std::string RandomBytes(std::size_t n, std::uint64_t seed) {
  std::mt19937_64 random(seed);
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(random());
  return s;
}

// Lines of 0 to 159 printable bytes ended by CR LF, up to about size bytes.
inline std::string ManyLines(std::size_t size) {
  std::string s;
  s.reserve(size + 200);
  std::mt19937 random(7);
  while (s.size() < size) {
    s.append(random() % 160, static_cast<char>('a' + random() % 26));
    s += "\r\n";
  }
  return s;
}

// Runs fn in a child process (as the user "nobody", with a state folder of its own, when dropRoot
// is set and this is root) and returns its exit status: 0 when fn returned true.
inline int InChild(const std::function<bool()>& fn, bool dropRoot) {
  const passwd* nobody = dropRoot && ::geteuid() == 0 ? ::getpwnam("nobody") : nullptr;
  const TempDir state;
  if (nobody) static_cast<void>(::chown(state.Path().c_str(), nobody->pw_uid, nobody->pw_gid));
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (dropRoot && ::geteuid() == 0) {
      if (!nobody || ::setenv("XDG_STATE_HOME", state.Path().c_str(), 1) != 0 ||
          ::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0) {
        ::_exit(77);
      }
    }
    bool ok = false;
    try {
      ok = fn();
    } catch (...) {
      ::_exit(3);
    }
    ::_exit(ok ? 0 : 1);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Counts how often the window thread served a timer while a command ran, and the longest it went
// without serving one.
class StallWatch {
 public:
  StallWatch() : last_(std::chrono::steady_clock::now()), start_(last_) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
    timer_.start(10);
  }
  int Ticks() const { return ticks_; }
  void Print(const char* what) {
    Tick();
    --ticks_;
    std::cout << what << ": " << Ms(std::chrono::steady_clock::now() - start_)
              << " ms, the longest stall " << Ms(longest_) << " ms\n";
  }

 private:
  using Duration = std::chrono::steady_clock::duration;
  static long long Ms(Duration d) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(d).count();
  }
  void Tick() {
    const auto now = std::chrono::steady_clock::now();
    longest_ = std::max(longest_, now - last_);
    last_ = now;
    ++ticks_;
  }

  QTimer timer_;
  std::chrono::steady_clock::time_point last_;
  std::chrono::steady_clock::time_point start_;
  Duration longest_{};
  int ticks_ = 0;
};

class HostileFilesTest : public ShellTest {
 protected:
  void SetUp() override {
    ShowMain();
    std::filesystem::permissions(dir.Path(), std::filesystem::perms::all,
                                 std::filesystem::perm_options::add);
  }

  // Opens name as the Open command does; the error box text, or "" when it opened.
  std::string Open(const std::string& name, bool expectError) {
    dialogs.ChooseOpenFile(name);
    if (expectError) dialogs.AcknowledgeError();
    {
      StallWatch watch;
      form->Item("FileOpenItem")->trigger();
      served_ = watch.Ticks();
      if (TMDIChild* child = form->ActiveChild()) child->Memo1->repaint();
      watch.Print(("open " + name).c_str());
    }
    Settle();
    const ShownDialog& last = dialogs.Last();
    return last.kind == DialogKind::Error ? last.text : "";
  }

  void SaveAs(const std::string& path, bool expectError) {
    dialogs.ChooseSaveFile(path);
    if (expectError) dialogs.AcknowledgeError();
    form->Item("FileSaveAsItem")->trigger();
    Settle();
  }

  void Save() {
    {
      StallWatch watch;
      form->Item("FileSaveItem")->trigger();
      served_ = watch.Ticks();
      watch.Print("save");
    }
    Settle();
  }

  static void PrintTime(const char* what, std::chrono::steady_clock::time_point start) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start);
    std::cout << what << ": " << ms.count() << " ms\n";
  }

  // Timers the window thread served while the last Open or Save command ran.
  int served_ = 0;

  // Runs command, then paints the active document; returns how many timers were served meanwhile.
  int Served(const char* what, const std::function<void()>& command) {
    StallWatch watch;
    command();
    if (TMDIChild* child = form->ActiveChild()) child->Memo1->repaint();
    watch.Print(what);
    return watch.Ticks();
  }

  // The whole text's end, then one typed character, as a user would.
  void TypeAtEnd(char c) {
    TextControl* memo = form->ActiveChild()->Memo1;
    const auto start = std::chrono::steady_clock::now();
    QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
    memo->repaint();
    PrintTime("to the end", start);
    const auto typed = std::chrono::steady_clock::now();
    QTest::keyClick(memo, c);
    memo->repaint();
    PrintTime("typing", typed);
  }
};

struct ContentCase {
  const char* label;
  std::string bytes;
  friend void PrintTo(const ContentCase& c, std::ostream* os) { *os << c.label; }
};

}  // namespace kestal::testing
