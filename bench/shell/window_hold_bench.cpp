// The longest the window goes unserved while a command runs (a search that finds nothing,
// Encode, Decode and their Undo, Mark all with Copy, and a Paste of that copy over the whole
// text, each with the paint and idle work it leaves), on the 100 MiB and the 1 GiB documents,
// beside the core's own step over the same text in the same run (for the clipboard, reading and
// splitting the document's file). The time
// reported for a command is its longest hold; "command_s" is how long it took in all.
// QT_QPA_PLATFORM=offscreen needs no display; --small leaves the gigabyte out.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QTimer>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bench/core/ratio_reporter.h"
#include "bench/shell/bench_editor.h"
#include "core/encoded_document.h"
#include "core/line_search.h"
#include "core/memory_line_list.h"
#include "core/text_file.h"

namespace {

using kestal::bench::BenchEditor;
using kestal::bench::Clock;

constexpr const char* kNothing = "no such text";

// The longest the window thread went without serving a 1 ms timer between Start and Stop.
class HoldWatch {
 public:
  HoldWatch() {
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
  }
  void Start() {
    start_ = last_ = Clock::now();
    longest_ = {};
    timer_.start(1);
  }
  // The longest hold in seconds; total gets the time since Start.
  double Stop(double& total) {
    Tick();
    timer_.stop();
    total = std::chrono::duration<double>(last_ - start_).count();
    return std::chrono::duration<double>(longest_).count();
  }

 private:
  void Tick() {
    const auto now = Clock::now();
    longest_ = std::max(longest_, now - last_);
    last_ = now;
  }
  QTimer timer_;
  Clock::time_point start_;
  Clock::time_point last_;
  Clock::duration longest_{};
};

// One document size at a time: the core's text or the editor, never both, so the gigabyte fits.
std::uint64_t loadedSize = 0;
std::unique_ptr<kestal::MemoryLineList> coreText;
std::unique_ptr<BenchEditor> editor;

kestal::MemoryLineList& CoreText(std::uint64_t bytes) {
  if (!coreText || loadedSize != bytes) {
    editor.reset();
    coreText.reset();
    coreText = std::make_unique<kestal::MemoryLineList>(
        kestal::ReadTextFile(kestal::bench::CommandsSample(bytes)));
    loadedSize = bytes;
  }
  return *coreText;
}

BenchEditor& Editor(std::uint64_t bytes) {
  if (!editor || loadedSize != bytes) {
    coreText.reset();
    editor.reset();
    editor = std::make_unique<BenchEditor>(kestal::bench::CommandsSample(bytes));
    editor->form.FindDialog1();
    editor->dialogs.find->text = kNothing;
    BenchEditor::Drain();
    loadedSize = bytes;
  }
  return *editor;
}

void CoreSearchNothing(benchmark::State& state, std::uint64_t bytes) {
  kestal::MemoryLineList& lines = CoreText(bytes);
  kestal::SearchState search;
  for (auto _ : state) {
    const auto start = Clock::now();
    benchmark::DoNotOptimize(kestal::FindNext(search, lines, kNothing));
    state.SetIterationTime(kestal::bench::SecondsSince(start));
  }
}

void CoreReadSplit(benchmark::State& state, std::uint64_t bytes) {
  CoreText(bytes);
  for (auto _ : state) {
    const auto start = Clock::now();
    benchmark::DoNotOptimize(kestal::ReadTextFile(kestal::bench::CommandsSample(bytes)));
    state.SetIterationTime(kestal::bench::SecondsSince(start));
  }
}

void CoreEncode(benchmark::State& state, std::uint64_t bytes) {
  kestal::MemoryLineList& lines = CoreText(bytes);
  for (auto _ : state) {
    const auto start = Clock::now();
    kestal::EncodeDocument(lines, kestal::MakeKey(kestal::bench::kBenchPassword));
    state.SetIterationTime(kestal::bench::SecondsSince(start));
    kestal::DecodeDocument(lines);
  }
}

// What each command needs before it (prepare) and after it (restore), neither of them watched.
struct Command {
  const char* name;
  std::function<void(BenchEditor&)> prepare;
  std::function<void(BenchEditor&)> run;
  std::function<void(BenchEditor&)> restore;
};

void Encode(BenchEditor& e) {
  e.form.SpeedButton10Click();
  BenchEditor::Drain();
}
void Undo(BenchEditor& e) {
  e.form.Item("ngra1")->trigger();
  BenchEditor::Drain();
}
void Search(BenchEditor& e) {
  e.form.SpeedButton9Click();
  BenchEditor::Drain();
}
void Nothing(BenchEditor&) {}
void MarkAllCopy(BenchEditor& e) {
  e.form.Markeraallt1Click();
  e.form.CopyItemClick();
  BenchEditor::Drain();
}
void Paste(BenchEditor& e) {
  e.form.PasteItemClick();
  BenchEditor::Drain();
}
void Unselect(BenchEditor& e) {
  e.child->Memo1->SetSelStart(0);
  BenchEditor::Drain();
}

const std::vector<Command>& Commands() {
  static const std::vector<Command> commands = {
      {"SearchNothing", Nothing, Search, Nothing},
      {"Encode", Nothing, Encode, Undo},
      {"EncodeUndo", Encode, Undo, Nothing},
      {"Decode", Encode, Encode,
       [](BenchEditor& e) {
         Undo(e);
         Undo(e);
       }},
      {"DecodeUndo",
       [](BenchEditor& e) {
         Encode(e);
         Encode(e);
       },
       Undo, Undo},
      {"MarkAllCopy", Nothing, MarkAllCopy, Unselect},
      {"PasteCopy", MarkAllCopy, Paste, Undo},
  };
  return commands;
}

void Hold(benchmark::State& state, std::uint64_t bytes, const Command& command) {
  BenchEditor& e = Editor(bytes);
  HoldWatch watch;
  double total = 0;
  for (auto _ : state) {
    command.prepare(e);
    watch.Start();
    command.run(e);
    state.SetIterationTime(watch.Stop(total));
    command.restore(e);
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
    const std::string size = "/" + std::to_string(bytes >> 20) + "MiB";
    const auto add = [](const std::string& name, auto fn, int iterations = 3) {
      benchmark::RegisterBenchmark(name.c_str(), fn)
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond)
          ->Iterations(iterations);
    };
    add("Core/SearchNothing" + size, [bytes](benchmark::State& s) { CoreSearchNothing(s, bytes); });
    add("Core/Encode" + size, [bytes](benchmark::State& s) { CoreEncode(s, bytes); });
    add("Core/ReadSplit" + size, [bytes](benchmark::State& s) { CoreReadSplit(s, bytes); });
    for (const Command& command : Commands()) {
      const std::string name = std::string("Hold/") + command.name + size;
      const std::string_view kind = command.name;
      // Every paste adds its bytes to the document's store for good: one of the gigabyte is enough.
      const int iterations = kind == "PasteCopy" && bytes > (std::uint64_t{1} << 29) ? 1 : 3;
      add(
          name, [bytes, &command](benchmark::State& s) { Hold(s, bytes, command); }, iterations);
      const char* core = kind == "SearchNothing"                        ? "Core/SearchNothing"
                         : kind == "MarkAllCopy" || kind == "PasteCopy" ? "Core/ReadSplit"
                                                                        : "Core/Encode";
      ratios.emplace_back(name, core + size);
    }
  }
  std::vector<char*> benchArgv = {argv[0]};
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--small") != 0) benchArgv.push_back(argv[i]);
  }
  int benchArgc = static_cast<int>(benchArgv.size());
  benchmark::Initialize(&benchArgc, benchArgv.data());
  kestal::bench::RatioReporter reporter(std::move(ratios));
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  editor.reset();
  return 0;
}
