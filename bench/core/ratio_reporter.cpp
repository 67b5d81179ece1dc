// Collects each run's real time and memory ratio and prints the ratio table at the end.
#include "bench/core/ratio_reporter.h"

#include <cstdio>

namespace kestal::bench {

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
  ConsoleReporter::ReportRuns(runs);
  for (const Run& run : runs) {
    // Aggregates such as mean and median, made when repetitions are asked for, would overwrite the
    // times under the same name. Of several repetitions the last counts.
    if (run.run_type != Run::RT_Iteration) continue;
    // The bare name, such as "Load/crlf"; the full one also carries suffixes for the minimum time
    // and real time and would match no pair.
    const std::string name = run.run_name.function_name;
    times_[name] = run.GetAdjustedRealTime();
    const auto memory = run.counters.find("memory/file");
    if (memory != run.counters.end()) memory_[name] = memory->second.value;
  }
}

void RatioReporter::Finalize() {
  ConsoleReporter::Finalize();
  std::printf("\n%-28s %-28s %s\n", "measurement", "baseline", "ratio");
  for (const auto& [measure, baseline] : pairs_) {
    // A filtered run leaves some names without a time. Skipping those pairs also keeps operator[]
    // below from inserting a zero divisor.
    if (times_.count(measure) == 0 || times_.count(baseline) == 0) continue;
    std::printf("%-28s %-28s %6.2f\n", measure.c_str(), baseline.c_str(),
                times_[measure] / times_[baseline]);
  }
  for (const auto& [name, ratio] : memory_) {
    std::printf("%-28s %-28s %6.3f\n", name.c_str(), "memory / file size", ratio);
  }
}

void RunWithRatios(std::vector<char*> args,
                   std::vector<std::pair<std::string, std::string>> pairs) {
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  RatioReporter reporter(std::move(pairs));
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
}

}  // namespace kestal::bench
