// Encode/Decode and the search steps on a 100 MB document in the running editor, beside the
// core's encode and search over the same text in a MemoryLineList, measured in the same run.
// Runs on any Qt platform (QT_QPA_PLATFORM=offscreen needs no display).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <chrono>
#include <memory>
#include <string>

#include "bench/shell/bench_editor.h"
#include "core/encoded_document.h"
#include "core/line_search.h"
#include "core/memory_line_list.h"
#include "core/text_file.h"
#include "platform/text/text_control.h"

namespace {

std::string DataFile() {
  return kestal::bench::CommandsSample(100u << 20);
}

using kestal::bench::BenchEditor;
using kestal::bench::Clock;
using Editor = BenchEditor;

constexpr const char* kPassword = kestal::bench::kBenchPassword;

// Made on first use, gone before the QApplication.
std::unique_ptr<Editor> theEditor;

Editor& TheEditor() {
  if (!theEditor) theEditor = std::make_unique<Editor>(DataFile());
  return *theEditor;
}

kestal::MemoryLineList& CoreText() {
  static kestal::MemoryLineList lines(kestal::ReadTextFile(DataFile()));
  return lines;
}

double Seconds(Clock::time_point start) {
  return kestal::bench::SecondsSince(start);
}

// "Line N of" for the last line: found only there.
std::string LastLineKey(const kestal::LineList& lines) {
  const std::string last = lines.Get(lines.Count() - 1);
  return last.substr(0, last.find(" of") + 3);
}

void BM_CoreEncode(benchmark::State& state) {
  kestal::MemoryLineList& lines = CoreText();
  for (auto _ : state) {
    const auto start = Clock::now();
    kestal::EncodeDocument(lines, kestal::MakeKey(kPassword));
    state.SetIterationTime(Seconds(start));
    kestal::DecodeDocument(lines);
  }
}

void BM_CoreDecode(benchmark::State& state) {
  kestal::MemoryLineList& lines = CoreText();
  for (auto _ : state) {
    kestal::EncodeDocument(lines, kestal::MakeKey(kPassword));
    const auto start = Clock::now();
    kestal::DecodeDocument(lines);
    state.SetIterationTime(Seconds(start));
  }
}

// F9 on a plain document: the question, the password, the encoding; then F9 again decodes it.
// Each command starts with the editor idle; what it leaves to idle time is timed below.
void BM_EditorEncode(benchmark::State& state) {
  Editor& editor = TheEditor();
  Editor::Drain();
  for (auto _ : state) {
    state.SetIterationTime(editor.Time([&] { editor.form.SpeedButton10Click(); }));
    editor.form.SpeedButton10Click();
    Editor::Drain();
  }
}

void BM_EditorDecode(benchmark::State& state) {
  Editor& editor = TheEditor();
  for (auto _ : state) {
    editor.form.SpeedButton10Click();
    Editor::Drain();
    state.SetIterationTime(editor.Time([&] { editor.form.SpeedButton10Click(); }));
    Editor::Drain();
  }
}

// The same with the idle work it leaves (the widths of the changed lines) run to its end.
void BM_EditorEncodeWithIdleWork(benchmark::State& state) {
  Editor& editor = TheEditor();
  Editor::Drain();
  for (auto _ : state) {
    state.SetIterationTime(editor.Time([&] {
      editor.form.SpeedButton10Click();
      Editor::Drain();
    }));
    editor.form.SpeedButton10Click();
    Editor::Drain();
  }
}

// How many undo steps one Encode/Decode leaves, and that undoing them gives the text back.
void BM_EditorEncodeUndoSteps(benchmark::State& state) {
  Editor& editor = TheEditor();
  kestal::TextControl& memo = *editor.child->Memo1;
  const std::string first = editor.Lines().Get(0);
  for (auto _ : state) {
    while (memo.CanUndo()) memo.Undo();
    editor.form.SpeedButton10Click();
    Editor::Settle();
    int steps = 0;
    const auto start = Clock::now();
    for (; memo.CanUndo(); ++steps) memo.Undo();
    state.SetIterationTime(Seconds(start));
    state.counters["undo_steps"] = steps;
    state.counters["restored"] = editor.Lines().Get(0) == first;
  }
}

void BM_CoreSearchLastLine(benchmark::State& state) {
  kestal::MemoryLineList& lines = CoreText();
  const std::string key = LastLineKey(lines);
  kestal::SearchState search;
  for (auto _ : state) {
    kestal::ResetSearch(search);
    const auto start = Clock::now();
    benchmark::DoNotOptimize(kestal::FindNext(search, lines, key));
    state.SetIterationTime(Seconds(start));
  }
}

void BM_CoreSearchNothing(benchmark::State& state) {
  kestal::MemoryLineList& lines = CoreText();
  kestal::SearchState search;
  for (auto _ : state) {
    const auto start = Clock::now();
    benchmark::DoNotOptimize(kestal::FindNext(search, lines, "no such text"));
    state.SetIterationTime(Seconds(start));
  }
}

// F7 (untimed), then F8 from the top to the one match in the last line: selected and scrolled.
void BM_EditorSearchLastLine(benchmark::State& state) {
  Editor& editor = TheEditor();
  editor.form.FindDialog1();
  editor.dialogs.find->text = LastLineKey(editor.Lines());
  for (auto _ : state) {
    editor.form.SpeedButton8Click();
    Editor::Settle();
    state.SetIterationTime(editor.Time([&] { editor.form.SpeedButton9Click(); }));
  }
  state.counters["top_line"] = static_cast<double>(editor.child->Memo1->TopLine());
}

void BM_EditorSearchNothing(benchmark::State& state) {
  Editor& editor = TheEditor();
  editor.form.FindDialog1();
  editor.dialogs.find->text = "no such text";
  for (auto _ : state)
    state.SetIterationTime(editor.Time([&] { editor.form.SpeedButton9Click(); }));
}

// F8 through a document where every line matches: each step scans one line, whatever the size.
void BM_EditorSearchStepEveryLine(benchmark::State& state) {
  Editor& editor = TheEditor();
  editor.form.FindDialog1();
  editor.dialogs.find->text = "line ";
  editor.form.SpeedButton8Click();
  Editor::Settle();
  for (auto _ : state)
    state.SetIterationTime(editor.Time([&] { editor.form.SpeedButton9Click(); }));
}

BENCHMARK(BM_CoreEncode)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_EditorEncode)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CoreDecode)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_EditorDecode)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_EditorEncodeWithIdleWork)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_EditorEncodeUndoSteps)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_CoreSearchLastLine)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_EditorSearchLastLine)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CoreSearchNothing)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_EditorSearchNothing)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_EditorSearchStepEveryLine)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  const kestal::bench::PrivateStateFolder stateFolder;
  QApplication qtApp(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  theEditor.reset();
  return 0;
}
