// Benchmarks of loading, saving, searching, encoding and editing a large document, each beside a
// baseline that does the least the task needs, and the same tasks on ten times the lines.
// Usage: kestal_core_bench [--small] [benchmark flags]; the texts are 100 MB (and 1000 MB for ten
// times the lines), or a tenth of that with --small.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/core/bench_inputs.h"
#include "bench/core/measures.h"
#include "bench/core/ratio_reporter.h"
#include "core/encoded_document.h"
#include "core/line_search.h"
#include "core/memory_line_list.h"

namespace kestal::bench {
namespace {

// Shares its first six letters with the vocabulary word "editor" but is in no generated text,
// where spaces or breaks part the words, so a search meets near matches and still has to go on to
// the end.
constexpr std::string_view kMissingKey = "editorial";

MemoryLineList Loaded(const std::string& path) {
  MemoryLineList list;
  list.LoadFromFile(path);
  return list;
}

// body is copied into the lambda because the benchmark runs later, from RunWithRatios. Real time
// also counts waiting for the disk, which CPU time would leave out.
void Register(const std::string& name, std::function<void(benchmark::State&)> body) {
  benchmark::RegisterBenchmark(name.c_str(), [body](benchmark::State& state) { body(state); })
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->MinTime(0.5);
}

// The whole-text steps on one file; the baselines only where withBaselines.
void RegisterFile(const std::string& tag, const std::string& path, bool withBaselines) {
  const std::string out = std::string(KESTAL_BENCH_DATA) + "/saved-" + tag + ".txt";
  if (withBaselines) {
    Register("ReadBaseline/" + tag, [path](benchmark::State& state) {
      for (auto _ : state) benchmark::DoNotOptimize(ReadBaseline(path));
    });
    Register("WriteBaseline/" + tag, [path, out](benchmark::State& state) {
      // Work before the loop is not timed: the clock starts when the loop over state begins.
      const std::string bytes = ReadBaseline(path);
      for (auto _ : state) WriteBaseline(out, bytes);
    });
    Register("MemmemBaseline/" + tag, [path](benchmark::State& state) {
      const std::string bytes = ReadBaseline(path);
      for (auto _ : state) {
        benchmark::DoNotOptimize(
            ::memmem(bytes.data(), bytes.size(), kMissingKey.data(), kMissingKey.size()));
      }
    });
    Register("ShiftBaseline/" + tag, [path](benchmark::State& state) {
      std::string bytes = ReadBaseline(path);
      for (auto _ : state) {
        for (char& c : bytes) c = static_cast<char>(c + ShiftAmount);
        benchmark::DoNotOptimize(bytes.data());
      }
    });
  }
  Register("Load/" + tag, [path](benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Loaded(path));
  });
  Register("Save/" + tag, [path, out](benchmark::State& state) {
    const MemoryLineList list = Loaded(path);
    for (auto _ : state) list.SaveToFile(out);
  });
  // A second name makes every save go in place, through the state folder's copy.
  Register("SaveInPlace/" + tag, [path, out](benchmark::State& state) {
    const MemoryLineList list = Loaded(path);
    // Creates out if needed, so that the link below has a file to point to.
    list.SaveToFile(out);
    // A link left behind by an interrupted run is removed first, since link fails when the name
    // exists.
    const std::string link = out + ".link";
    ::unlink(link.c_str());
    if (::link(out.c_str(), link.c_str()) != 0) state.SkipWithError("no second name");
    for (auto _ : state) list.SaveToFile(out);
    ::unlink(link.c_str());
  });
  Register("SearchMiss/" + tag, [path](benchmark::State& state) {
    const MemoryLineList list = Loaded(path);
    for (auto _ : state) {
      SearchState search;
      if (FindNext(search, list, kMissingKey)) state.SkipWithError("found the missing key");
    }
  });
  Register("Encode/" + tag, [path](benchmark::State& state) {
    const std::string bytes = ReadBaseline(path);
    MemoryLineList list;
    for (auto _ : state) {
      state.PauseTiming();
      // EncodeDocument changes list itself, so each pass starts from fresh plain lines; otherwise
      // the second would encode encoded text. MakeKey falls in the timed part.
      list.Assign(SplitBytes(bytes));
      state.ResumeTiming();
      EncodeDocument(list, MakeKey("pass"));
    }
  });
  Register("Decode/" + tag, [path](benchmark::State& state) {
    const std::string bytes = ReadBaseline(path);
    MemoryLineList list;
    for (auto _ : state) {
      state.PauseTiming();
      list.Assign(SplitBytes(bytes));
      // Encoding is untimed preparation here, MakeKey included; just DecodeDocument is measured.
      EncodeDocument(list, MakeKey("pass"));
      state.ResumeTiming();
      DecodeDocument(list);
    }
  });
  Register("Memory/" + tag, [path](benchmark::State& state) {
    const double fileSize = static_cast<double>(ReadBaseline(path).size());
    for (auto _ : state) {
      // Read after the temporary buffer of ReadBaseline is gone, so the difference covers what
      // Loaded leaves allocated. For a 100 MB file, 120 MB more heap gives 1.2.
      const std::size_t before = HeapInUse();
      const MemoryLineList list = Loaded(path);
      // list must still be alive at this second reading. RatioReporter looks the counter up by
      // this name, and a later pass overwrites the value.
      state.counters["memory/file"] = static_cast<double>(HeapInUse() - before) / fileSize;
    }
  });
}

// Edits: every line made one byte longer in turn, and edits that alternate between the ends.
void RegisterEdits(const std::string& tag, const std::string& path, bool withBaselines) {
  Register("PutEveryLine/" + tag, [path](benchmark::State& state) {
    const std::string bytes = ReadBaseline(path);
    MemoryLineList list;
    std::string line;
    std::string scratch;
    for (auto _ : state) {
      state.PauseTiming();
      // Refilled untimed, or the lines would grow by one more byte with each pass.
      list.Assign(SplitBytes(bytes));
      state.ResumeTiming();
      for (LineIndex i = 0; i < list.Count(); ++i) {
        // Copied out first, because the view may point into the list that Put changes.
        line.assign(list.View(i, scratch));
        line += '!';
        list.Put(i, line);
      }
    }
  });
  if (!withBaselines) return;
  Register("PutFarApart/" + tag, [path](benchmark::State& state) {
    MemoryLineList list = Loaded(path);
    // Needs at least one line. The two indexes are the opposite ends, so each Put lands far from
    // the one before.
    const LineIndex last = list.Count() - 1;
    for (auto _ : state) {
      list.Put(0, "first line, edited");
      list.Put(last, "last line, edited");
    }
  });
  Register("MemmoveBaseline/" + tag, [path](benchmark::State& state) {
    std::string bytes = ReadBaseline(path);
    for (auto _ : state) {
      // Two moves of nearly the whole text stand against the two edits of PutFarApart. Moving up
      // and back keeps the size: "abcd" becomes "aabc", then "abcc". The buffer must not be empty,
      // or size() - 1 wraps around.
      std::memmove(bytes.data() + 1, bytes.data(), bytes.size() - 1);
      std::memmove(bytes.data(), bytes.data() + 1, bytes.size() - 1);
      benchmark::DoNotOptimize(bytes.data());
    }
  });
}

}  // namespace
}  // namespace kestal::bench

int main(int argc, char** argv) {
  using namespace kestal::bench;
  std::uint64_t size = std::uint64_t{100} << 20;
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i) {
    if (std::strcmp(argv[i], "--small") == 0) {
      // Kept out of args, which goes on to the benchmark library. 104857600 bytes become 10485760.
      size /= 10;
    } else {
      args.push_back(argv[i]);
    }
  }
  // A save may keep notes in the editor's state folder: the benchmark's own, not the user's.
  ::setenv("XDG_STATE_HOME", (std::string(KESTAL_BENCH_DATA) + "/state").c_str(), 1);
  // InputFile writes missing inputs now, before a benchmark runs; RegisterFile just records the
  // closures. The tags become part of the names paired below.
  RegisterFile("crlf", InputFile(Shape::CrLfLines, size), true);
  RegisterFile("lf", InputFile(Shape::LfLines, size), true);
  RegisterFile("line", InputFile(Shape::OneLine, size / 10), true);
  RegisterEdits("crlf", InputFile(Shape::CrLfLines, size), true);
  // Ten times the lines, to show that no step grows faster than the text.
  RegisterFile("crlf-x10", InputFile(Shape::CrLfLines, size * 10), false);
  RegisterEdits("crlf-x10", InputFile(Shape::CrLfLines, size * 10), false);

  // Measurement first, divisor second. Both must match a registered name exactly, as Finalize
  // silently drops a pair when either name has no time.
  std::vector<std::pair<std::string, std::string>> pairs;
  for (const std::string tag : {"crlf", "lf", "line"}) {
    for (const auto& [measure, baseline] : {std::pair{"Load", "ReadBaseline"},
                                            {"Save", "WriteBaseline"},
                                            {"SearchMiss", "MemmemBaseline"},
                                            {"Encode", "ShiftBaseline"},
                                            {"Decode", "ShiftBaseline"}}) {
      pairs.emplace_back(std::string(measure) + "/" + tag, std::string(baseline) + "/" + tag);
    }
  }
  pairs.emplace_back("PutFarApart/crlf", "MemmoveBaseline/crlf");
  pairs.emplace_back("SaveInPlace/crlf", "Save/crlf");
  // Here the divisor is the same step on a tenth of the text, so about 10 means time grows in line
  // with size, and much more means it grows faster.
  for (const std::string measure :
       {"Load", "Save", "SearchMiss", "Encode", "Decode", "PutEveryLine"}) {
    pairs.emplace_back(measure + "/crlf-x10", measure + "/crlf");
  }

  RunWithRatios(std::move(args), std::move(pairs));
  return 0;
}
