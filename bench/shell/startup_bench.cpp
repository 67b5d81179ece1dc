// The editor's start-up with a 100 MB CR LF file on the command line, until the document's text
// is painted, beside the core's load of the same file in the same run. Each measurement runs in a
// child process of its own, so its peak memory is its own. Needs an X display (run_startup_bench.sh
// makes one).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMdiArea>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <string>

#include "bench/core/bench_inputs.h"
#include "core/text_file.h"
#include "platform/application.h"
#include "platform/qt_dialogs.h"
#include "platform/text/text_control.h"
#include "shell/about_box.h"
#include "shell/child_win.h"
#include "shell/fonts.h"
#include "shell/main_form.h"

namespace {

struct Sample {
  double seconds = 0;
  double splashSeconds = 0;
  double peakBytes = 0;
};

// The core benchmarks' 100 MiB CR LF input of about 80-byte lines.
std::string DataFile() {
  return kestal::bench::InputFile(kestal::bench::Shape::CrLfLines, 100u << 20);
}

double PeakBytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) * 1024.0;
}

// Runs measure in a child process and returns what it reported.
template <typename Measure>
Sample InChild(Measure measure) {
  int channel[2];
  if (pipe(channel) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    Sample sample = measure();
    sample.peakBytes = PeakBytes();
    if (write(channel[1], &sample, sizeof sample) != sizeof sample) _exit(1);
    _exit(0);
  }
  close(channel[1]);
  Sample sample;
  const bool complete = read(channel[0], &sample, sizeof sample) == sizeof sample;
  close(channel[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return complete ? sample : Sample{};
}

// The time from the program block to the first paint of the document's text, and the splash's
// share of it.
Sample RunEditor(const std::vector<std::string>& arguments) {
  int argc = 1;
  char name[] = "kestal-notepad";
  char* argv[] = {name, nullptr};
  QApplication qtApp(argc, argv);
  QElapsedTimer clock;
  clock.start();
  kestal::InstallFontSubstitutes();
  kestal::QtDialogs dialogs;
  kestal::Application app(dialogs);
  app.SetTitle("Kestal Notepad ");
  kestal::TMainForm form(app);
  kestal::TAboutBox about;
  form.SetAboutBox(about);
  Sample sample;
  QObject::connect(&about, &QDialog::finished,
                   [&] { sample.splashSeconds = clock.nsecsElapsed() / 1e9; });
  struct PaintWatch : QObject {
    bool painted = false;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Paint) painted = true;
      return false;
    }
  } watch;
  QObject::connect(form.ClientArea(), &QMdiArea::subWindowActivated, [&](QMdiSubWindow* window) {
    if (auto* child = qobject_cast<kestal::TMDIChild*>(window))
      child->Memo1->viewport()->installEventFilter(&watch);
  });
  form.Start(arguments);
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (watch.painted || clock.elapsed() > 60000) qtApp.quit();
  });
  poll.start(0);
  qtApp.exec();
  sample.seconds = clock.nsecsElapsed() / 1e9 - sample.splashSeconds;
  return sample;
}

void Report(benchmark::State& state, const Sample& sample) {
  state.SetIterationTime(sample.seconds);
  state.counters["peak_MB"] = sample.peakBytes / (1 << 20);
  state.counters["splash_s"] = sample.splashSeconds;
}

void BM_CoreLoad(benchmark::State& state) {
  const std::string file = DataFile();
  for (auto _ : state) {
    Report(state, InChild([&] {
             const auto start = std::chrono::steady_clock::now();
             const kestal::SplitText text = kestal::ReadTextFile(file);
             benchmark::DoNotOptimize(text.bytes.data());
             return Sample{
                 std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count()};
           }));
  }
}

void BM_EmptyEditor(benchmark::State& state) {
  for (auto _ : state) Report(state, InChild([] { return RunEditor({}); }));
}

void BM_EditorStartup(benchmark::State& state) {
  const std::string file = DataFile();
  for (auto _ : state) Report(state, InChild([&] { return RunEditor({file}); }));
}

BENCHMARK(BM_CoreLoad)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_EmptyEditor)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_EditorStartup)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
