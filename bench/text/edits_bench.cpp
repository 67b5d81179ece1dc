// Edits after very many scattered ones, on the 100 MiB file of 80-byte CR LF lines: a key typed
// at a random line of the unedited text, against the same after 1,000,000 edits at random lines,
// measured in the same run; and replaying a journal of N records for two N ten times apart, whose
// cost per record grows at most with log N.
// Usage: text_edits_bench [--edits N] [benchmark flags]
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "bench/core/bench_inputs.h"
#include "bench/core/measures.h"
#include "core/document/change_journal.h"
#include "core/document/text_store.h"

namespace {

using kestal::LineIndex;
using kestal::TextStore;
using kestal::bench::Clock;
using kestal::bench::Ms;

std::int64_t& Edits() {
  static std::int64_t edits = 1'000'000;
  return edits;
}

const std::string& Input() {
  static const std::string path =
      kestal::bench::InputFile(kestal::bench::Shape::CrLfLines, std::uint64_t{100} << 20);
  return path;
}

// The mean of keys typed at random lines, each undone untimed, so that the text stays as it was.
double KeyUs(TextStore& store, std::mt19937_64& random, int keys = 20000) {
  double total = 0;
  for (int k = 0; k < keys; ++k) {
    const auto line = static_cast<LineIndex>(random() % static_cast<std::uint64_t>(store.Count()));
    const auto start = Clock::now();
    store.Replace(store.LineOffset(line) + 1, 0, {"k"});
    total += Ms(Clock::now() - start);
    store.CloseUndoGroup();
    store.Undo();
  }
  return total * 1000 / keys;
}

// Edits at random lines: a typed byte, now and then a deleted one or a break, each its own undo
// step, as typing all over the text leaves them.
void Scatter(TextStore& store, std::mt19937_64& random, std::int64_t edits) {
  for (std::int64_t k = 0; k < edits; ++k) {
    const auto line = static_cast<LineIndex>(random() % static_cast<std::uint64_t>(store.Count()));
    const kestal::TextPos at = store.LineOffset(line) + 2;
    if (k % 16 == 0) {
      store.Replace(at, 1, {""});
    } else if (k % 16 == 1) {
      store.Replace(at, 0, {"", ""});
    } else {
      store.Replace(at, 0, {"e"});
    }
    store.CloseUndoGroup();
  }
}

void KeyAfterScatteredEdits(benchmark::State& state) {
  for (auto _ : state) {
    std::mt19937_64 random(7);
    TextStore store;
    store.LoadFromFile(Input());
    const double fresh = KeyUs(store, random);
    const auto start = Clock::now();
    Scatter(store, random, Edits());
    const double scatterMs = Ms(Clock::now() - start);
    const double edited = KeyUs(store, random);
    state.counters["key_us_unedited"] = fresh;
    state.counters["key_us_after_edits"] = edited;
    state.counters["key_after_edits_over_unedited"] = edited / fresh;
    state.counters["scattered_edit_us_mean"] = scatterMs * 1000 / static_cast<double>(Edits());
  }
}

// The journal of n scattered edits, and the time to replay it over the loaded file.
double ReplayUsPerRecord(std::int64_t n) {
  std::vector<std::string> records;
  {
    std::mt19937_64 random(11);
    TextStore store;
    store.LoadFromFile(Input());
    kestal::ChangeJournal journal(store);
    store.SetObserver(&journal);
    journal.Rebase();
    Scatter(store, random, n);
    const std::string taken = kestal::EncodeHeader({}) + journal.TakeRecords();
    const auto read = kestal::ReadJournal(taken);
    if (!read) return 0;
    for (const std::string_view r : read->records) records.emplace_back(r);
  }
  TextStore store;
  store.LoadFromFile(Input());
  const auto start = Clock::now();
  for (const std::string& r : records) kestal::ReplayRecord(r, store);
  return Ms(Clock::now() - start) * 1000 / static_cast<double>(records.size());
}

void ReplayJournal(benchmark::State& state) {
  for (auto _ : state) {
    const double small = ReplayUsPerRecord(Edits() / 10);
    const double large = ReplayUsPerRecord(Edits());
    state.counters["replay_us_per_record_small"] = small;
    state.counters["replay_us_per_record_large"] = large;
    state.counters["replay_per_record_10x_over_1x"] = large / small;
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i) {
    if (std::strcmp(argv[i], "--edits") == 0 && i + 1 < argc) {
      Edits() = std::stoll(argv[++i]);
    } else {
      args.push_back(argv[i]);
    }
  }
  benchmark::RegisterBenchmark("KeyAfterScatteredEdits", KeyAfterScatteredEdits)
      ->Iterations(1)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("ReplayJournal", ReplayJournal)
      ->Iterations(1)
      ->Unit(benchmark::kMillisecond);
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
