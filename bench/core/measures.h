// What the benchmarks measure with and against: wall time, the heap in use, and the plain
// baselines of reading a file into one buffer and writing one buffer with fsync.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

namespace kestal::bench {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d);
// The shortest of runs timings of fn, in milliseconds; prepare runs untimed before each.
double MinMs(
    int runs, const std::function<void()>& fn, const std::function<void()>& prepare = [] {});
// Bytes the allocator has handed out and not had back.
std::size_t HeapInUse();

// One read of the whole file into one buffer, sized once.
std::string ReadBaseline(const std::string& path);
// One buffer written to path and synced; throws std::runtime_error when a write fails.
void WriteBaseline(const std::string& path, const std::string& bytes);

}  // namespace kestal::bench
