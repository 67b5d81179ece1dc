// The document at scale, on files of few long lines and of very many short ones: what a loaded
// document holds beyond its bytes per line, before and after edits and a save; open, save, a
// search that finds nothing and encode beside the core's plain passes over the same bytes; and
// moving anywhere in the text control, against the same moves on a file of 1,000 lines; and what a
// copy of all of the text holds and what a paste of all of it peaks at, against the text's size.
// Usage: text_scale_bench [--huge] [benchmark flags]; --huge adds the 1 GiB file.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QScrollBar>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "bench/core/bench_inputs.h"
#include "bench/core/measures.h"
#include "bench/text/shown_control.h"
#include "core/document/text_store.h"
#include "core/encoded_document.h"
#include "core/line_search.h"
#include "core/text_file.h"
#include "platform/text/text_control.h"

namespace {

using kestal::bench::Clock;
using kestal::bench::HeapInUse;
using kestal::bench::InputFile;
using kestal::bench::MinMs;
using kestal::bench::Ms;
using kestal::bench::ReadBaseline;
using kestal::bench::Shape;
using kestal::bench::ShownControl;
using kestal::bench::WriteBaseline;
constexpr std::string_view kMissingKey = "editorial";

// Resident memory, the part of it the program has touched and the system holds for it.
double ResidentBytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) * 1024;
  }
  return 0;
}

// The most resident memory since the last ResetPeakResident.
double PeakResidentBytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) * 1024;
  }
  return 0;
}

void ResetPeakResident() {
  std::ofstream("/proc/self/clear_refs") << "5";
}

struct Input {
  std::string tag;
  std::string path;
};

std::vector<Input>& Inputs() {
  static std::vector<Input> inputs;
  return inputs;
}

// The core's plain passes over the file: read it into one buffer, read and split it.
struct CorePasses {
  double readMs;
  double splitMs;
};

CorePasses CoreOf(const std::string& path) {
  const double read = MinMs(3, [&] { benchmark::DoNotOptimize(ReadBaseline(path)); });
  const double split = MinMs(3, [&] { benchmark::DoNotOptimize(kestal::ReadTextFile(path)); });
  return {read, split};
}

void Open(benchmark::State& state, const Input& in) {
  for (auto _ : state) {
    const CorePasses core = CoreOf(in.path);
    std::unique_ptr<kestal::TextStore> store;
    const double open = MinMs(
        3, [&] { store->LoadFromFile(in.path); },
        [&] { store = std::make_unique<kestal::TextStore>(); });
    state.counters["read_ms"] = core.readMs;
    state.counters["open_over_read"] = open / core.readMs;
    state.counters["open_over_read_and_split"] = open / core.splitMs;
  }
}

// What the store holds beyond the file's bytes, per line, as heap in use and as resident memory:
// loaded, after edits here and there (typing, a pasted block of lines, an undo) and after a save,
// which must add nothing that stays.
void Memory(benchmark::State& state, const Input& in) {
  const auto size = static_cast<double>(std::filesystem::file_size(in.path));
  const std::string out = in.path + ".saved";
  for (auto _ : state) {
    const std::size_t heap = HeapInUse();
    const double resident = ResidentBytes();
    kestal::TextStore store;
    store.LoadFromFile(in.path);
    const auto lines = static_cast<double>(store.PieceCount());
    const auto heapPerLine = [&] {
      return (static_cast<double>(HeapInUse() - heap) - size) / lines;
    };
    const auto residentPerLine = [&] { return (ResidentBytes() - resident - size) / lines; };
    state.counters["lines"] = lines;
    state.counters["loaded_heap_per_line"] = heapPerLine();
    state.counters["loaded_resident_per_line"] = residentPerLine();
    for (int k = 0; k < 100; ++k) {
      const kestal::LineIndex line = store.PieceCount() / 100 * k;
      store.Replace(store.LineOffset(line), 0, {"typed"});
      store.CloseUndoGroup();
    }
    store.Replace(store.Length() / 2, 0, {"pasted", "block", "of", "lines"});
    store.CloseUndoGroup();
    store.Undo();
    state.counters["edited_heap_per_line"] = heapPerLine();
    const std::size_t unsaved = HeapInUse();
    store.SaveToFile(out);
    state.counters["save_added_heap"] = static_cast<double>(HeapInUse()) - unsaved;
    state.counters["saved_resident_per_line"] = residentPerLine();
  }
  std::filesystem::remove(out);
}

void SaveSearchEncode(benchmark::State& state, const Input& in) {
  const std::string out = in.path + ".saved";
  for (auto _ : state) {
    std::string bytes = ReadBaseline(in.path);
    kestal::TextStore store;
    store.LoadFromFile(in.path);
    const std::string whole(static_cast<std::size_t>(store.Length()), 'x');
    const double write = MinMs(3, [&] { WriteBaseline(out, whole); });
    const double save = MinMs(3, [&] { store.SaveToFile(out); });
    const double memmem = MinMs(3, [&] {
      benchmark::DoNotOptimize(
          ::memmem(bytes.data(), bytes.size(), kMissingKey.data(), kMissingKey.size()));
    });
    const double search = MinMs(3, [&] {
      kestal::SearchState search;
      benchmark::DoNotOptimize(kestal::FindNext(search, store, kMissingKey));
    });
    const double shift = MinMs(3, [&] {
      for (char& c : bytes) c = static_cast<char>(c + 1);
      benchmark::DoNotOptimize(bytes.data());
    });
    const double encode = MinMs(
        3, [&] { kestal::EncodeDocument(store, kestal::MakeKey("pass")); },
        [&] {
          store.CloseUndoGroup();
          if (kestal::IsEncoded(store)) store.Undo();
        });
    state.counters["save_over_write"] = save / write;
    state.counters["search_over_memmem"] = search / memmem;
    state.counters["encode_over_shift"] = encode / shift;
  }
  std::filesystem::remove(out);
}

// One step and the paint it asks for.
double StepMs(kestal::TextControl& c, const std::function<void()>& step) {
  const auto start = Clock::now();
  step();
  QCoreApplication::processEvents();
  c.viewport()->repaint();
  return Ms(Clock::now() - start);
}

double KeyMs(kestal::TextControl& c, int key, Qt::KeyboardModifiers mods = {}) {
  return StepMs(c, [&] {
    QKeyEvent press(QEvent::KeyPress, key, mods);
    QCoreApplication::sendEvent(&c, &press);
  });
}

// The worst of the moves on a freshly loaded control: Ctrl+End first of all, Ctrl+Home, Page Down
// at the top and at the end, and the scroll bar dragged to points all over it.
double WorstMoveMs(const std::string& path, bool wrap) {
  auto c = ShownControl();
  c->Lines().LoadFromFile(path);
  c->SetWordWrap(wrap);
  c->viewport()->repaint();
  {
    QKeyEvent warm(QEvent::KeyPress, Qt::Key_Right, {});
    QCoreApplication::sendEvent(c.get(), &warm);
  }
  double worst = KeyMs(*c, Qt::Key_End, Qt::ControlModifier);
  worst = std::max(worst, KeyMs(*c, Qt::Key_PageUp));
  worst = std::max(worst, KeyMs(*c, Qt::Key_Home, Qt::ControlModifier));
  worst = std::max(worst, KeyMs(*c, Qt::Key_PageDown));
  QScrollBar* bar = c->verticalScrollBar();
  for (int k = 0; k <= 10; ++k) {
    const int to = static_cast<int>(static_cast<std::int64_t>(bar->maximum()) * k / 10);
    worst = std::max(worst, StepMs(*c, [&] { bar->setValue(to); }));
    worst = std::max(worst, KeyMs(*c, Qt::Key_PageDown));
  }
  worst = std::max(worst, KeyMs(*c, Qt::Key_End, Qt::ControlModifier));
  return worst;
}

void MoveAnywhere(benchmark::State& state, const Input& in) {
  const std::string& small = InputFile(Shape::CrLfLines, 80000);
  for (auto _ : state) {
    for (const bool wrap : {false, true}) {
      const double few = WorstMoveMs(small, wrap);
      const double many = WorstMoveMs(in.path, wrap);
      const std::string mode = wrap ? "wrapped_" : "";
      state.counters[mode + "worst_move_ms"] = many;
      state.counters[mode + "worst_move_over_1000_lines"] = many / few;
    }
  }
}

// The control as a whole: what it holds per line beyond the file's bytes once loaded, painted
// and at the end, and once its widths are all measured.
void ControlMemory(benchmark::State& state, const Input& in) {
  const auto size = static_cast<double>(std::filesystem::file_size(in.path));
  for (auto _ : state) {
    auto c = ShownControl();
    const std::size_t heap = HeapInUse();
    const double resident = ResidentBytes();
    c->Lines().LoadFromFile(in.path);
    c->viewport()->repaint();
    QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
    QCoreApplication::sendEvent(c.get(), &end);
    c->viewport()->repaint();
    const auto lines = std::max(static_cast<double>(c->Lines().Count()), 1.0);
    state.counters["heap_per_line"] = (static_cast<double>(HeapInUse() - heap) - size) / lines;
    state.counters["resident_per_line"] = (ResidentBytes() - resident - size) / lines;
  }
}

// Copy of all of the text, as heap and resident memory it adds while the clipboard holds it, and
// a paste of all of it over all of it, as the most resident memory the process reaches, from
// before the text was loaded; both against the text's size.
void CopyPaste(benchmark::State& state, const Input& in) {
  const auto size = static_cast<double>(std::filesystem::file_size(in.path));
  for (auto _ : state) {
    auto c = ShownControl();
    ::malloc_trim(0);
    const double empty = ResidentBytes();
    c->Lines().LoadFromFile(in.path);
    c->viewport()->repaint();
    ::malloc_trim(0);
    const std::size_t heap = HeapInUse();
    const double resident = ResidentBytes();
    c->SelectAll();
    c->CopyToClipboard();
    QCoreApplication::processEvents();
    state.counters["copy_heap_over_size"] = (static_cast<double>(HeapInUse()) - heap) / size;
    state.counters["copy_resident_over_size"] = (ResidentBytes() - resident) / size;
    ::malloc_trim(0);
    ResetPeakResident();
    c->SelectAll();
    c->PasteFromClipboard();
    QCoreApplication::processEvents();
    state.counters["paste_peak_resident_over_size"] = (PeakResidentBytes() - empty) / size;
    state.counters["pasted_over_size"] = static_cast<double>(c->Length()) / size;
    QGuiApplication::clipboard()->clear();
  }
}

void RegisterAll() {
  using Body = void (*)(benchmark::State&, const Input&);
  const std::pair<const char*, Body> kinds[] = {{"Open", Open},
                                                {"Memory", Memory},
                                                {"SaveSearchEncode", SaveSearchEncode},
                                                {"ControlMemory", ControlMemory},
                                                {"CopyPaste", CopyPaste},
                                                {"MoveAnywhere", MoveAnywhere}};
  for (const auto& [name, body] : kinds) {
    for (const Input& in : Inputs()) {
      benchmark::RegisterBenchmark((std::string(name) + "/" + in.tag).c_str(),
                                   [body = body, in](benchmark::State& s) { body(s, in); })
          ->Iterations(1)
          ->Unit(benchmark::kMillisecond);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  std::vector<char*> args;
  bool huge = false;
  for (int i = 0; i < argc; ++i) {
    if (std::strcmp(argv[i], "--huge") == 0) {
      huge = true;
    } else {
      args.push_back(argv[i]);
    }
  }
  Inputs().push_back({"lines-100MiB", InputFile(Shape::CrLfLines, std::uint64_t{100} << 20)});
  Inputs().push_back({"breaks-130M", InputFile(Shape::Breaks, 130'000'000)});
  if (huge) Inputs().push_back({"lines-1GiB", InputFile(Shape::CrLfLines, std::uint64_t{1} << 30)});
  RegisterAll();
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
