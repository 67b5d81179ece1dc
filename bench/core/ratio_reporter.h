// A console reporter that ends the run with each measurement as a ratio to its baseline, so the
// figures compare runs made on the same machine at the same time.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace kestal::bench {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Each pair: a measurement's name and the name of the run it is divided by.
  explicit RatioReporter(std::vector<std::pair<std::string, std::string>> pairs)
      : ConsoleReporter(OO_Tabular), pairs_(std::move(pairs)) {}
  void ReportRuns(const std::vector<Run>& runs) override;
  void Finalize() override;

 private:
  std::vector<std::pair<std::string, std::string>> pairs_;
  std::map<std::string, double> times_;
  std::map<std::string, double> memory_;
};

// Runs the registered benchmarks with args (the program's own options already taken out) and
// reports them with pairs' ratios at the end.
void RunWithRatios(std::vector<char*> args, std::vector<std::pair<std::string, std::string>> pairs);

}  // namespace kestal::bench
