// How long the window's thread goes without serving events: a 1 ms timer that notes the longest
// gap between its ticks, as a ping from outside would see it.
#pragma once

#include <QTimer>
#include <algorithm>
#include <chrono>

namespace kestal::bench {

// The longest the window thread went without serving a 1 ms timer between Start and Stop.
class HoldWatch {
 public:
  using Clock = std::chrono::steady_clock;

  HoldWatch() {
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
  }
  void Start() {
    start_ = last_ = Clock::now();
    longest_ = {};
    timer_.start(1);
  }
  // The longest hold in seconds; total gets the time since Start.
  double Stop(double& total) {
    Tick();
    timer_.stop();
    total = std::chrono::duration<double>(last_ - start_).count();
    return std::chrono::duration<double>(longest_).count();
  }

 private:
  void Tick() {
    const auto now = Clock::now();
    longest_ = std::max(longest_, now - last_);
    last_ = now;
  }
  QTimer timer_;
  Clock::time_point start_;
  Clock::time_point last_;
  Clock::duration longest_{};
};

}  // namespace kestal::bench
