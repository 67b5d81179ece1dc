/*
 * Sets up and drives an editor inside the benchmark process: a temporary state folder, the window
 * with its document, event-loop pumping and a generated sample file. The folder object must be
 * made before the editor and outlive it, since its constructor changes the process environment and
 * its destructor deletes the folder. The pumping functions run on the calling thread, so a slow
 * event handler delays their return.
 */
#include "bench/shell/bench_editor.h"

#include <stdlib.h>

#include <QCoreApplication>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace kestal::bench {

PrivateStateFolder::PrivateStateFolder() {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "kestal-bench-state-XXXXXX").string();
  // mkdtemp replaces the X's in pattern itself, so pattern afterwards holds the real folder name.
  if (::mkdtemp(pattern.data())) {
    path_ = pattern;
    ::setenv("XDG_STATE_HOME", path_.c_str(), 1);
  } else {
    // No state folder at all: the editor then keeps nothing.
    ::unsetenv("XDG_STATE_HOME");
    ::unsetenv("HOME");
  }
}

PrivateStateFolder::~PrivateStateFolder() {
  std::error_code ignored;
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

std::unique_ptr<FindDialog> BenchDialogs::CreateFindDialog(QWidget*) {
  auto dialog = std::make_unique<BenchFindDialog>();
  // A borrowed pointer: the caller owns the dialog, and find dangles once that is destroyed.
  find = dialog.get();
  return dialog;
}

BenchEditor::BenchEditor(const std::string& path) {
  app.SetTitle("Kestal Notepad ");
  form.SetAboutBox(about);
  form.show();
  child = &form.OpenChild(false, path);
  Settle();
}

void BenchEditor::Settle() {
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
}

void BenchEditor::Drain() {
  const auto start = Clock::now();
  for (int quiet = 0; quiet < 5 && Clock::now() - start < std::chrono::seconds(10);) {
    const auto pass = Clock::now();
    QCoreApplication::processEvents();
    // One pass of 50 microseconds or more restarts the count of five; the ten-second limit is
    // checked only between passes.
    quiet = Clock::now() - pass < std::chrono::microseconds(50) ? quiet + 1 : 0;
  }
}

void BenchEditor::Wait(Clock::duration d) {
  const auto end = Clock::now() + d;
  while (Clock::now() < end) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

std::string CommandsSample(std::uint64_t bytes) {
  const std::filesystem::path folder = std::filesystem::path(KESTAL_BENCH_DATA_DIR);
  std::filesystem::create_directories(folder);
  const std::filesystem::path file =
      folder / ("commands-" + std::to_string(bytes >> 20) + "mb.txt");
  constexpr std::uint64_t kLine = 80;
  // Rounded down to whole lines: 1 GiB gives 13421772 lines, 1073741760 bytes.
  const std::uint64_t size = bytes / kLine * kLine;
  std::error_code error;
  // A sample cut short by an interrupted run differs in size and is written again.
  if (std::filesystem::file_size(file, error) == size && !error) return file.string();
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  std::string line;
  for (std::uint64_t n = 0; n < size / kLine; ++n) {
    line = "Line " + std::to_string(n) + " of the commands sample, padded to a usual width ...";
    line.resize(kLine - 2, '.');
    line += "\r\n";
    out << line;
  }
  return file.string();
}

}  // namespace kestal::bench
