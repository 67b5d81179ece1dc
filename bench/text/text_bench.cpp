// The text control against the core's own load of the same file, in the same run: loading and
// painting the first screen, peak memory, typing at the end of a long line, paging, word wrap.
// Every figure is a ratio to a baseline measured here; the machine is shared and noisy.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "bench/core/bench_inputs.h"
#include "bench/core/measures.h"
#include "bench/text/shown_control.h"
#include "core/memory_line_list.h"
#include "platform/text/text_control.h"

namespace {

using kestal::bench::Clock;
using kestal::bench::MinMs;
using kestal::bench::Ms;
using kestal::bench::ShownControl;
constexpr std::uint64_t kMiB = 1 << 20;

// The core benchmarks' own inputs: 100 MiB of CR LF lines of about 80 bytes, and one 10 MiB line.
const std::string& LinesFile() {
  static const std::string path =
      kestal::bench::InputFile(kestal::bench::Shape::CrLfLines, 100 * kMiB);
  return path;
}

const std::string& LongLineFile() {
  static const std::string path =
      kestal::bench::InputFile(kestal::bench::Shape::OneLine, 10 * kMiB);
  return path;
}

double CoreLoadMs(const std::string& path, int runs = 3) {
  return MinMs(runs, [&] {
    kestal::MemoryLineList list;
    list.LoadFromFile(path);
    benchmark::DoNotOptimize(list.Count());
  });
}

void Key(kestal::TextControl& control, int key, Qt::KeyboardModifiers mods = {},
         const QString& text = {}) {
  QKeyEvent press(QEvent::KeyPress, key, mods, text);
  QCoreApplication::sendEvent(&control, &press);
  QCoreApplication::processEvents();
}

long Kib(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::strlen(field)));
  }
  return 0;
}

// The peak resident memory a step adds, in bytes, above what was resident before it.
long PeakAdded(const std::function<void()>& step) {
  std::ofstream("/proc/self/clear_refs") << "5";
  const long before = Kib("VmRSS:");
  step();
  return (Kib("VmHWM:") - before) * 1024;
}

// The best of runs loads of path into a fresh, shown control, each with its first paint.
double ControlLoadMs(const std::string& path, int runs) {
  std::unique_ptr<kestal::TextControl> c;
  return MinMs(
      runs,
      [&] {
        c->Lines().LoadFromFile(path);
        c->viewport()->repaint();
      },
      [&] {
        c.reset();
        c = ShownControl();
      });
}

void LoadAndFirstPaint100MiB(benchmark::State& state) {
  const std::string& path = LinesFile();
  for (auto _ : state) {
    const double core = CoreLoadMs(path);
    const double control = ControlLoadMs(path, 3);
    state.counters["core_ms"] = core;
    state.counters["control_ms"] = control;
    state.counters["control_over_core"] = control / core;
  }
}

void PeakMemory100MiB(benchmark::State& state) {
  const std::string& path = LinesFile();
  const auto size = static_cast<double>(std::filesystem::file_size(path));
  for (auto _ : state) {
    const long core = PeakAdded([&] {
      kestal::MemoryLineList list;
      list.LoadFromFile(path);
      benchmark::DoNotOptimize(list.Count());
    });
    auto control = ShownControl();
    const long added = PeakAdded([&] {
      control->Lines().LoadFromFile(path);
      control->viewport()->repaint();
    });
    state.counters["core_peak_over_file"] = core / size;
    state.counters["control_peak_over_file"] = added / size;
  }
}

void LongLine10MiB(benchmark::State& state) {
  const std::string& path = LongLineFile();
  for (auto _ : state) {
    const double core = CoreLoadMs(path, 5);
    const double control = ControlLoadMs(path, 5);
    auto c = ShownControl();
    // The part of the line's width left to idle time, measured the same way.
    const double idle = MinMs(1, [&] {
      c->Lines().LoadFromFile(path);
      c->viewport()->repaint();
      const int estimate = c->horizontalScrollBar()->maximum();
      const auto start = Clock::now();
      while (c->horizontalScrollBar()->maximum() == estimate &&
             Clock::now() - start < std::chrono::seconds(2)) {
        QCoreApplication::processEvents();
      }
    });
    {
      // Qt's first key event sets up its shortcut handling; that is not the control's cost.
      auto warm = ShownControl();
      Key(*warm, Qt::Key_A, {}, QStringLiteral("a"));
    }
    Key(*c, Qt::Key_End, Qt::ControlModifier);
    const double screen = MinMs(5, [&] { c->viewport()->repaint(); });
    // Each key as the control handles it (store, layout, scrolling), then the paint it asked for.
    double editWorst = 0, editTotal = 0, paintWorst = 0, paintTotal = 0;
    for (int k = 0; k < 100; ++k) {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_A, {}, QStringLiteral("a"));
      auto start = Clock::now();
      QCoreApplication::sendEvent(c.get(), &press);
      const double edit = Ms(Clock::now() - start);
      start = Clock::now();
      QCoreApplication::processEvents();
      const double paint = Ms(Clock::now() - start);
      editWorst = std::max(editWorst, edit);
      editTotal += edit;
      paintWorst = std::max(paintWorst, paint);
      paintTotal += paint;
    }
    state.counters["core_ms"] = core;
    state.counters["control_over_core"] = control / core;
    state.counters["with_idle_measuring_over_core"] = idle / core;
    state.counters["key_edit_worst_over_core"] = editWorst / core;
    state.counters["key_edit_mean_over_core"] = editTotal / 100 / core;
    state.counters["key_paint_mean_over_screen"] = paintTotal / 100 / screen;
    state.counters["key_paint_worst_over_screen"] = paintWorst / screen;

    // Wrapped, a key at the start of the line lays out the rows after it again.
    c->SetWordWrap(true);
    Key(*c, Qt::Key_Home, Qt::ControlModifier);
    double wrappedTotal = 0;
    for (int k = 0; k < 20; ++k) {
      const auto start = Clock::now();
      Key(*c, Qt::Key_A, {}, QStringLiteral("a"));
      QCoreApplication::processEvents();
      wrappedTotal += Ms(Clock::now() - start);
    }
    state.counters["wrapped_key_at_start_over_core"] = wrappedTotal / 20 / core;
  }
}

// Keys typed into the middle and at the end of the 100 MiB document: the control's work per key
// (each key's paint apart), in microseconds and against the core's load of the file. Every key
// passes the checks that keep a busy document from changing; this shows what they cost.
void Keys100MiB(benchmark::State& state) {
  const std::string& path = LinesFile();
  constexpr int kKeys = 200;
  for (auto _ : state) {
    const double core = CoreLoadMs(path);
    auto c = ShownControl();
    c->Lines().LoadFromFile(path);
    c->viewport()->repaint();
    Key(*c, Qt::Key_A, {}, QStringLiteral("a"));
    std::vector<double> edits;
    for (const kestal::TextPos at : {c->Length() / 2, c->Length()}) {
      c->SetSelection(at, at);
      QCoreApplication::processEvents();
      for (int k = 0; k < kKeys / 2; ++k) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, {}, QStringLiteral("a"));
        const auto start = Clock::now();
        QCoreApplication::sendEvent(c.get(), &press);
        edits.push_back(Ms(Clock::now() - start));
        QCoreApplication::processEvents();
      }
    }
    std::sort(edits.begin(), edits.end());
    double total = 0;
    for (const double edit : edits) total += edit;
    state.counters["key_edit_mean_us"] = total / kKeys * 1000;
    state.counters["key_edit_median_us"] = edits[kKeys / 2] * 1000;
    state.counters["key_edit_mean_over_core"] = total / kKeys / core;
  }
}

// One-byte inserts at random places of the 10 MiB line, through the control's Lines(): the time per
// edit against the core's load of the line, and the memory they add against the line's size.
void ScatteredEdits10MiBLine(benchmark::State& state) {
  const std::string& path = LongLineFile();
  const auto size = static_cast<double>(std::filesystem::file_size(path));
  constexpr int kEdits = 2000;
  for (auto _ : state) {
    const double core = CoreLoadMs(path, 5);
    auto c = ShownControl();
    c->Lines().LoadFromFile(path);
    std::uint64_t seed = 1;
    double ms = 0;
    const long added = PeakAdded([&] {
      const auto start = Clock::now();
      for (int k = 0; k < kEdits; ++k) {
        seed = seed * 6364136223846793005u + 1442695040888963407u;
        const std::uint64_t at = (seed >> 33) % static_cast<std::uint64_t>(size);
        c->Lines().Splice(0, at, 0, "y");
      }
      ms = Ms(Clock::now() - start);
    });
    state.counters["edit_mean_over_core"] = ms / kEdits / core;
    state.counters["memory_added_over_line"] = added / size;
  }
}

void PageScroll100MiB(benchmark::State& state) {
  const std::string& path = LinesFile();
  for (auto _ : state) {
    auto c = ShownControl();
    c->Lines().LoadFromFile(path);
    const double first = MinMs(5, [&] { c->viewport()->repaint(); });
    const auto pages = [&] {
      return MinMs(1,
                   [&] {
                     for (int k = 0; k < 100; ++k) Key(*c, Qt::Key_PageDown);
                   }) /
             100;
    };
    const double top = pages();
    c->LineScroll(1000000);
    c->SetSelStart(c->Lines().LineOffset(c->TopLine()));
    const double deep = pages();
    state.counters["page_at_top_over_repaint"] = top / first;
    state.counters["page_deep_over_repaint"] = deep / first;
    state.counters["page_deep_over_core_load"] = deep / CoreLoadMs(path, 1);
  }
}

void WordWrap100MiB(benchmark::State& state) {
  const std::string& path = LinesFile();
  for (auto _ : state) {
    const double core = CoreLoadMs(path);
    auto c = ShownControl();
    c->Lines().LoadFromFile(path);
    const double wrap = MinMs(1, [&] {
      c->SetWordWrap(true);
      c->viewport()->repaint();
    });
    const double unwrap = MinMs(1, [&] {
      c->SetWordWrap(false);
      c->viewport()->repaint();
    });
    state.counters["wrap_on_over_core"] = wrap / core;
    state.counters["wrap_off_over_core"] = unwrap / core;
  }
}

BENCHMARK(LoadAndFirstPaint100MiB)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(PeakMemory100MiB)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(LongLine10MiB)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Keys100MiB)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ScatteredEdits10MiBLine)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(PageScroll100MiB)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(WordWrap100MiB)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
