// The running editor for the command benchmarks: the main window with one document open, and
// dialogs that answer Yes to every question, give one password and a find text set by the bench.
// Runs on any Qt platform (QT_QPA_PLATFORM=offscreen needs no display).
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/text/text_control.h"
#include "shell/about_box.h"
#include "shell/child_win.h"
#include "shell/main_form.h"

namespace kestal::bench {

using Clock = std::chrono::steady_clock;

inline constexpr const char* kBenchPassword = "bench";

class BenchFindDialog : public FindDialog {
 public:
  void Show() override { open_ = true; }
  void Close() override { open_ = false; }
  bool IsOpen() const override { return open_; }
  std::string FindText() const override { return text; }
  std::string text;

 private:
  bool open_ = false;
};

class BenchDialogs : public Dialogs {
 public:
  Answer Ask(const std::string&, const std::string&) override { return Answer::Yes; }
  Answer AskYesNo(const std::string&, const std::string&, Answer) override { return Answer::Yes; }
  void ShowMessage(const std::string&, const std::string&) override { ++messages; }
  void ShowError(const std::string&, const std::string&) override { ++messages; }
  std::string AskPassword(const std::string&, const std::string&) override {
    return kBenchPassword;
  }
  // Open answers with openName, when set.
  bool OpenFile(FileDialogState& state) override {
    state.fileName = openName;
    return !openName.empty();
  }
  bool SaveFile(FileDialogState&) override { return false; }
  bool Print(QPrinter&) override { return false; }
  std::unique_ptr<FindDialog> CreateFindDialog(QWidget*) override;
  BenchFindDialog* find = nullptr;
  std::string openName;
  int messages = 0;
};

// The editor with path open in its one document window, shown.
// $XDG_STATE_HOME pointed at a fresh folder for the whole run, removed at its end: the unsaved
// text the benchmarks leave is kept there, never in the user's state folder.
class PrivateStateFolder {
 public:
  PrivateStateFolder();
  PrivateStateFolder(const PrivateStateFolder&) = delete;
  PrivateStateFolder& operator=(const PrivateStateFolder&) = delete;
  ~PrivateStateFolder();

 private:
  std::string path_;
};

struct BenchEditor {
  explicit BenchEditor(const std::string& path);
  // Two passes of the event loop: what a command posts, and the paint it asks for.
  static void Settle();
  // Runs the event loop until the work left to idle time (measuring line widths) is done: until
  // several passes in a row find nothing to do.
  static void Drain();
  // Serves events for a while.
  static void Wait(Clock::duration d);
  LineList& Lines() { return child->Memo1->Lines(); }
  // Runs command and lets the view catch up (paint included); returns the seconds it took.
  template <typename Command>
  double Time(Command command) {
    const auto start = Clock::now();
    command();
    Settle();
    return std::chrono::duration<double>(Clock::now() - start).count();
  }

  BenchDialogs dialogs;
  Application app{dialogs};
  TMainForm form{app};
  TAboutBox about;
  TMDIChild* child = nullptr;
};

double SecondsSince(Clock::time_point start);

// A file of up to bytes bytes of 80-byte CR LF lines "Line N of ...", so that "Line N of" occurs
// once, in line N; written once under the build tree's bench-data/ and reused.
std::string CommandsSample(std::uint64_t bytes);

}  // namespace kestal::bench
