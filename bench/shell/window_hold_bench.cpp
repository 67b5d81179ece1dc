// The longest the window goes unserved while a command runs (File > Open and the close of what it
// opened, Save, a search that finds nothing, Encode, Decode and their Undo, Mark all with Copy,
// another program's paste of that copy, a Paste of it over the whole text and its Undo, each with
// the paint and idle work it leaves and the recovery journal's timed write after it), on the 100
// MiB and the 1 GiB documents of 80-byte lines and on 130 M empty lines (File > Open also with CR
// LF breaks), beside the core's own step over the same text in the same run (for open, save and
// the clipboard, reading and splitting the document's file). The time reported for a command is
// its longest hold; "command_s" is how long it took in all. The recovery journal is on (a state
// folder of the run's own). QT_QPA_PLATFORM=offscreen needs no display; --small leaves the
// gigabyte out, --four adds 4 GiB (without the clipboard's commands).
#include <benchmark/benchmark.h>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTimer>
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bench/core/bench_inputs.h"
#include "bench/core/ratio_reporter.h"
#include "bench/shell/bench_editor.h"
#include "bench/shell/hold_watch.h"
#include "core/encoded_document.h"
#include "core/free_memory.h"
#include "core/line_search.h"
#include "core/memory_line_list.h"
#include "core/text_file.h"

namespace {

using kestal::bench::BenchEditor;
using kestal::bench::Clock;
using kestal::bench::HoldWatch;

constexpr const char* kNothing = "no such text";

// One document at a time: the core's text or the editor, never both, so the gigabyte fits.
std::string loadedPath;
std::unique_ptr<kestal::MemoryLineList> coreText;
std::unique_ptr<BenchEditor> editor;

kestal::MemoryLineList& CoreText(const std::string& path) {
  if (!coreText || loadedPath != path) {
    editor.reset();
    coreText.reset();
    coreText = std::make_unique<kestal::MemoryLineList>(kestal::ReadTextFile(path));
    loadedPath = path;
  }
  return *coreText;
}

BenchEditor& Editor(const std::string& path) {
  if (!editor || loadedPath != path) {
    coreText.reset();
    editor.reset();
    editor = std::make_unique<BenchEditor>(path);
    editor->form.FindDialog1();
    editor->dialogs.find->text = kNothing;
    editor->dialogs.openName = path;
    BenchEditor::Drain();
    loadedPath = path;
  }
  return *editor;
}

void CoreSearchNothing(benchmark::State& state, const std::string& path) {
  kestal::MemoryLineList& lines = CoreText(path);
  kestal::SearchState search;
  for (auto _ : state) {
    const auto start = Clock::now();
    benchmark::DoNotOptimize(kestal::FindNext(search, lines, kNothing));
    state.SetIterationTime(kestal::bench::SecondsSince(start));
  }
}

void CoreReadSplit(benchmark::State& state, const std::string& path) {
  CoreText(path);
  for (auto _ : state) {
    const auto start = Clock::now();
    benchmark::DoNotOptimize(kestal::ReadTextFile(path));
    state.SetIterationTime(kestal::bench::SecondsSince(start));
  }
}

void CoreEncode(benchmark::State& state, const std::string& path) {
  kestal::MemoryLineList& lines = CoreText(path);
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
// What the platform's clipboard asks when another program pastes: the copy's text as UTF-8.
void OtherProgramPaste(BenchEditor&) {
  const QByteArray text = QGuiApplication::clipboard()->mimeData()->data("text/plain");
  benchmark::DoNotOptimize(text.size());
  BenchEditor::Drain();
}
// File > Open of the document's own file in a second window, which the restore closes; drawnS
// is how long it took until the text was drawn.
double drawnS = 0;
void Open(BenchEditor& e) {
  const auto start = Clock::now();
  e.form.FileOpenItemClick();
  BenchEditor::Settle();
  drawnS = kestal::bench::SecondsSince(start);
  BenchEditor::Drain();
}
void CloseOpened(BenchEditor& e) {
  if (e.form.ActiveChild() != e.child) e.form.FileCloseItemClick();
  BenchEditor::Drain();
}
void Save(BenchEditor& e) {
  e.form.FileSaveItemClick();
  BenchEditor::Drain();
}
void Unselect(BenchEditor& e) {
  e.child->Memo1->SetSelStart(0);
  BenchEditor::Drain();
}

const std::vector<Command>& Commands() {
  static const std::vector<Command> commands = {
      {"Open", Nothing, Open, CloseOpened},
      {"CloseOpened", Open, CloseOpened, Nothing},
      {"Save", Nothing, Save, Nothing},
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
      {"OtherProgramPaste", MarkAllCopy, OtherProgramPaste, Unselect},
      {"PasteCopy", MarkAllCopy, Paste, Undo},
      {"PasteUndo",
       [](BenchEditor& e) {
         MarkAllCopy(e);
         Paste(e);
       },
       Undo, Nothing},
  };
  return commands;
}

// The recovery journal writes about a second after a change: the watch goes on past that.
constexpr auto kJournalWrite = std::chrono::milliseconds(1600);

void Hold(benchmark::State& state, const std::string& path, const Command& command) {
  BenchEditor& e = Editor(path);
  // Open is timed against a plain read and split of the same file in the same run, each right
  // after an untimed read and split: on a virtual machine, memory freed a while ago may have gone
  // back to the host, and taking it again costs several times what taking memory freed a moment
  // before does, so both steps start from memory just freed. "read_split_paused_s" is the same
  // read after the journal's pause, where the memory has had time to go back.
  const bool open = std::string_view(command.name) == "Open";
  double readSplit = 0;
  double readSplitPaused = 0;
  const auto timeReadSplit = [&path] {
    const auto start = Clock::now();
    benchmark::DoNotOptimize(kestal::ReadTextFile(path));
    return kestal::bench::SecondsSince(start);
  };
  const auto least = [](double& best, double s) { best = best == 0 ? s : std::min(best, s); };
  double drawn = 0;
  HoldWatch watch;
  double total = 0;
  for (auto _ : state) {
    command.prepare(e);
    BenchEditor::Wait(kJournalWrite);
    if (open) {
      least(readSplitPaused, timeReadSplit());
      least(readSplit, timeReadSplit());
      timeReadSplit();
    }
    watch.Start();
    const auto start = Clock::now();
    command.run(e);
    const double took = kestal::bench::SecondsSince(start);
    BenchEditor::Wait(kJournalWrite);
    state.SetIterationTime(watch.Stop(total));
    total = took;
    drawn = drawn == 0 ? drawnS : std::min(drawn, drawnS);
    command.restore(e);
  }
  state.counters["command_s"] = total;
  if (open) {
    state.counters["drawn_s"] = drawn;
    state.counters["read_split_s"] = readSplit;
    state.counters["read_split_paused_s"] = readSplitPaused;
    state.counters["drawn_over_read_split"] = drawn / readSplit;
  }
}

}  // namespace

int main(int argc, char** argv) {
  const kestal::bench::PrivateStateFolder stateFolder;
  QApplication qtApp(argc, argv);
  struct Input {
    std::string tag;
    std::string path;
    bool openOnly = false;
  };
  // The same empty lines with CR LF breaks take twice the bytes to read: File > Open alone.
  std::vector<Input> inputs = {
      {"100MiB", kestal::bench::CommandsSample(std::uint64_t{100} << 20)},
      {"130MBreaks", kestal::bench::InputFile(kestal::bench::Shape::Breaks, 130'000'000)},
      {"130MCrLfBreaks", kestal::bench::InputFile(kestal::bench::Shape::CrLfBreaks, 260'000'000),
       true}};
  bool small = false;
  for (int i = 1; i < argc; ++i) small = small || std::strcmp(argv[i], "--small") == 0;
  // The gigabyte, where the machine has room for the editor's two copies of it and a paste (the
  // page cache counts as room: the kernel gives it up).
  if (!small && kestal::FreeMemory() > (std::uint64_t{8} << 30)) {
    inputs.push_back({"1GiB", kestal::bench::CommandsSample(std::uint64_t{1} << 30)});
  }
  // --four adds 4 GiB, where the editor's two copies of it and a read beside them fit.
  bool four = false;
  for (int i = 1; i < argc; ++i) four = four || std::strcmp(argv[i], "--four") == 0;
  if (four && kestal::FreeMemory() > (std::uint64_t{16} << 30)) {
    inputs.push_back({"4GiB", kestal::bench::CommandsSample(std::uint64_t{4} << 30)});
  }
  std::vector<std::pair<std::string, std::string>> ratios;
  for (const Input& in : inputs) {
    const std::string size = "/" + in.tag;
    const std::string path = in.path;
    const bool huge = in.tag == "1GiB";
    const bool four = in.tag == "4GiB";
    const auto add = [](const std::string& name, auto fn, int iterations = 3) {
      benchmark::RegisterBenchmark(name.c_str(), fn)
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond)
          ->Iterations(iterations);
    };
    if (!in.openOnly) {
      add("Core/SearchNothing" + size, [path](benchmark::State& s) { CoreSearchNothing(s, path); });
      add("Core/Encode" + size, [path](benchmark::State& s) { CoreEncode(s, path); });
    }
    add("Core/ReadSplit" + size, [path](benchmark::State& s) { CoreReadSplit(s, path); });
    for (const Command& command : Commands()) {
      const std::string name = std::string("Hold/") + command.name + size;
      const std::string_view kind = command.name;
      // One paste of the gigabyte is enough: each is watched for seconds.
      const bool paste = kind == "PasteCopy" || kind == "PasteUndo";
      // At 4 GiB a copy of all the text and a paste of it would pass the machine's memory.
      if (four && (paste || kind == "MarkAllCopy" || kind == "OtherProgramPaste")) continue;
      if (in.openOnly && kind != "Open") continue;
      const int iterations = four || (paste && huge) ? 1 : kind == "Open" && huge ? 2 : 3;
      add(
          name, [path, &command](benchmark::State& s) { Hold(s, path, command); }, iterations);
      const char* core = kind == "SearchNothing" ? "Core/SearchNothing"
                         : kind.starts_with("Encode") || kind.starts_with("Decode")
                             ? "Core/Encode"
                             : "Core/ReadSplit";
      ratios.emplace_back(name, core + size);
    }
  }
  std::vector<char*> benchArgv = {argv[0]};
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--small") != 0 && std::strcmp(argv[i], "--four") != 0) {
      benchArgv.push_back(argv[i]);
    }
  }
  kestal::bench::RunWithRatios(std::move(benchArgv), std::move(ratios));
  editor.reset();
  return 0;
}
