// The longest the window goes unserved by the recovery journal's own work, on the 100 MiB and the
// 1 GiB documents: File > Open (the journal takes the loaded text as its base), and the whole
// snapshot written about a second after a Paste of all the text over itself, from the paste's end
// until that snapshot is on disk. Beside them in the same run: reading and splitting the file, a
// look for break bytes through the whole text (what the window's thread did at each load before),
// and the snapshot encoded into memory (what it did itself before the journal's thread wrote it).
// "command_s" is how long the step took in all. QT_QPA_PLATFORM=offscreen needs no display; --small
// leaves the gigabyte out.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTimer>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bench/core/ratio_reporter.h"
#include "bench/shell/bench_editor.h"
#include "bench/shell/hold_watch.h"
#include "core/document/change_journal.h"
#include "core/text_file.h"
#include "shell/recovery_session.h"

namespace {

using kestal::bench::BenchEditor;
using kestal::bench::Clock;
using kestal::bench::HoldWatch;

std::uint64_t loadedSize = 0;
std::unique_ptr<BenchEditor> editor;

BenchEditor& Editor(std::uint64_t bytes) {
  if (!editor || loadedSize != bytes) {
    editor.reset();
    editor = std::make_unique<BenchEditor>(kestal::bench::CommandsSample(bytes));
    BenchEditor::Drain();
    loadedSize = bytes;
  }
  return *editor;
}

// The largest journal of the running editor.
std::uint64_t LargestJournal(BenchEditor& e) {
  std::uint64_t largest = 0;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(e.form.Recovery().Folder(), error)) {
    if (entry.path().extension() == ".journal") {
      largest = std::max<std::uint64_t>(largest, entry.file_size(error));
    }
  }
  return largest;
}

void CoreReadSplit(benchmark::State& state, std::uint64_t bytes) {
  editor.reset();
  for (auto _ : state) {
    const auto start = Clock::now();
    benchmark::DoNotOptimize(kestal::ReadTextFile(kestal::bench::CommandsSample(bytes)));
    state.SetIterationTime(kestal::bench::SecondsSince(start));
  }
}

void CoreEncodeSnapshot(benchmark::State& state, std::uint64_t bytes) {
  BenchEditor& e = Editor(bytes);
  for (auto _ : state) {
    const auto start = Clock::now();
    benchmark::DoNotOptimize(kestal::EncodeSnapshot(e.child->Memo1->Store()));
    state.SetIterationTime(kestal::bench::SecondsSince(start));
  }
}

// A look for CR and LF bytes through every line, as the journal made on the window's thread at
// each load before it knew that a text read from a file holds none.
void CoreBreakByteScan(benchmark::State& state, std::uint64_t bytes) {
  BenchEditor& e = Editor(bytes);
  const kestal::TextStore& store = e.child->Memo1->Store();
  for (auto _ : state) {
    const auto start = Clock::now();
    bool found = false;
    for (kestal::LineIndex i = 0; i < store.PieceCount() && !found; ++i) {
      store.ForEachSlice(i, 0, store.PieceLength(i), [&found](std::string_view s) {
        found = found || s.find_first_of("\r\n") != std::string_view::npos;
      });
    }
    benchmark::DoNotOptimize(found);
    state.SetIterationTime(kestal::bench::SecondsSince(start));
  }
}

void HoldOpen(benchmark::State& state, std::uint64_t bytes) {
  BenchEditor& e = Editor(bytes);
  HoldWatch watch;
  double total = 0;
  for (auto _ : state) {
    watch.Start();
    kestal::TMDIChild& opened = e.form.OpenChild(false, kestal::bench::CommandsSample(bytes));
    BenchEditor::Drain();
    state.SetIterationTime(watch.Stop(total));
    opened.close();
    BenchEditor::Drain();
  }
  state.counters["command_s"] = total;
}

void HoldSnapshot(benchmark::State& state, std::uint64_t bytes) {
  BenchEditor& e = Editor(bytes);
  HoldWatch watch;
  double total = 0;
  for (auto _ : state) {
    e.form.Markeraallt1Click();
    e.form.CopyItemClick();
    e.form.PasteItemClick();
    const std::uint64_t whole = static_cast<std::uint64_t>(e.child->Memo1->Store().Length());
    watch.Start();
    const auto start = Clock::now();
    while (LargestJournal(e) < whole && Clock::now() - start < std::chrono::seconds(60)) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    state.SetIterationTime(watch.Stop(total));
    e.form.Recovery().WriteAll();
    // The pasted text is the file's text: the next paste starts from an unmodified document.
    e.child->Memo1->SetModified(false);
    BenchEditor::Drain();
  }
  state.counters["command_s"] = total;
}

}  // namespace

int main(int argc, char** argv) {
  const kestal::bench::PrivateStateFolder stateFolder;
  QApplication qtApp(argc, argv);
  std::vector<std::uint64_t> sizes = {std::uint64_t{100} << 20, std::uint64_t{1} << 30};
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--small") == 0) sizes.pop_back();
  }
  std::vector<std::pair<std::string, std::string>> ratios;
  for (const std::uint64_t bytes : sizes) {
    std::string size = "/";
    size += std::to_string(bytes >> 20);
    size += "MiB";
    const auto add = [](const std::string& name, auto fn, int iterations) {
      benchmark::RegisterBenchmark(name.c_str(), fn)
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond)
          ->Iterations(iterations);
    };
    const int pastes = bytes > (std::uint64_t{1} << 29) ? 1 : 3;
    add(
        "Core/ReadSplit" + size, [bytes](benchmark::State& s) { CoreReadSplit(s, bytes); }, 3);
    add(
        "Core/EncodeSnapshot" + size,
        [bytes](benchmark::State& s) { CoreEncodeSnapshot(s, bytes); }, pastes);
    add(
        "Core/BreakByteScan" + size, [bytes](benchmark::State& s) { CoreBreakByteScan(s, bytes); },
        3);
    add(
        "Hold/Open" + size, [bytes](benchmark::State& s) { HoldOpen(s, bytes); }, pastes);
    add(
        "Hold/JournalSnapshot" + size, [bytes](benchmark::State& s) { HoldSnapshot(s, bytes); },
        pastes);
    ratios.emplace_back("Hold/Open" + size, "Core/ReadSplit" + size);
    ratios.emplace_back("Hold/Open" + size, "Core/BreakByteScan" + size);
    ratios.emplace_back("Hold/JournalSnapshot" + size, "Core/EncodeSnapshot" + size);
  }
  std::vector<char*> benchArgv = {argv[0]};
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--small") != 0) benchArgv.push_back(argv[i]);
  }
  kestal::bench::RunWithRatios(std::move(benchArgv), std::move(ratios));
  editor.reset();
  return 0;
}
