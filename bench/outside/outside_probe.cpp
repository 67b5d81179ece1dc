// Watches another process's window thread from outside: every 10 ms it pings each top-level window
// of the process (_NET_WM_PING, and an Expose to the shown ones), and for each named step reports
// the longest stretch between two answers, which is how long that thread went without serving
// events (plus at most one period). Steps come on standard input, one command a line:
//   pid N                   follow process N
//   step NAME               a new step begins now
//   draw X Y W H INK PAPER  from now on, the step is drawn once the screen area holds ink (text) in
//                           INK columns and PAPER pixels of a page; prints "drawn NAME S"
//   stop S                  SIGSTOP the process for S seconds (to check what the probe reports)
//   sample MS COMMAND...    runs the shell command once in every stretch without an answer longer
//                           than MS, with KESTAL_OUTSIDE_PID and KESTAL_OUTSIDE_STEP set (a stack
//                           sampler: what it does to the process spoils that run's figures)
//   dump X Y W H FILE       the screen area as a PPM picture
//   report                  prints every step: "hold NAME longest=S answers=N first=S ..."
// Needs DISPLAY; the process must be a client of that display.
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "bench/outside/editor_windows.h"
#include "bench/outside/screen_ink.h"

namespace kestal::outside {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kPeriod = std::chrono::milliseconds(10);

double Seconds(Clock::duration span) {
  return std::chrono::duration<double>(span).count();
}

struct Step {
  std::string name;
  Clock::time_point start;
  double longest = 0;
  int answers = 0;
  std::optional<double> first;
  std::optional<double> drawn;
  double stopped = 0;
  double probeLate = 0;
  double unwatched = 0;
};

struct DrawWatch {
  Area area;
  int ink = 0;
  int paper = 0;
};

class Probe {
 public:
  Probe(xcb_connection_t* connection, xcb_window_t root) : connection_(connection), root_(root) {
    // The toolkit sends its ping replies to the root for its structure events.
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection_);
    Begin("before");
  }

  int Run() {
    auto next = Clock::now();
    std::string pending;
    while (true) {
      Drain();
      const auto now = Clock::now();
      if (now >= next) {
        Tick(now, next);
        next += kPeriod;
        if (next <= now) next = now + kPeriod;
        continue;
      }
      pollfd fds[2] = {{xcb_get_file_descriptor(connection_), POLLIN, 0}, {0, POLLIN, 0}};
      const int wait =
          static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(next - now).count());
      if (poll(fds, 2, wait) < 0) continue;
      if (xcb_connection_has_error(connection_)) return 1;
      if (!(fds[1].revents & (POLLIN | POLLHUP))) continue;
      char buffer[512];
      const ssize_t got = read(0, buffer, sizeof buffer);
      if (got <= 0) {
        Report();
        return 0;
      }
      pending.append(buffer, static_cast<std::size_t>(got));
      for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
        Command(pending.substr(0, end));
        pending.erase(0, end + 1);
      }
    }
  }

 private:
  void Begin(const std::string& name) {
    Step step;
    step.name = name;
    step.start = Clock::now();
    steps_.push_back(step);
    if (unwatchedSince_) unwatchedSince_ = step.start;
  }

  void Tick(Clock::time_point now, Clock::time_point due) {
    Step& step = steps_.back();
    step.probeLate = std::max(step.probeLate, Seconds(now - due));
    if (stopUntil_ && now >= *stopUntil_) {
      kill(static_cast<pid_t>(pid_), SIGCONT);
      step.stopped += Seconds(Clock::now() - stopStart_);
      stopUntil_.reset();
    }
    if (!windows_) return;
    if (now - lastScan_ > std::chrono::milliseconds(100)) {
      windows_->Rescan();
      lastScan_ = now;
    }
    // While the process has no window to ping nothing is measured: the open stretch ends there,
    // and the time unwatched is reported apart.
    if (windows_->Count() == 0) {
      if (lastAnswer_) Widen(now);
      lastAnswer_.reset();
      if (!unwatchedSince_) unwatchedSince_ = now;
      step.unwatched = std::max(step.unwatched, Seconds(now - *unwatchedSince_));
      return;
    }
    unwatchedSince_.reset();
    if (!lastAnswer_) lastAnswer_ = now;
    if (!sampler_.empty() && !sampled_ && now - *lastAnswer_ > sampleAfter_) {
      sampled_ = true;
      Spawn(sampler_, step.name);
    }
    windows_->Ping(serial_++);
    if (watch_ && !step.drawn) {
      const Coverage seen = Measure(ReadRgb(connection_, root_, watch_->area), watch_->area.width);
      if (seen.inkColumns >= watch_->ink && seen.paper >= watch_->paper) {
        step.drawn = Seconds(Clock::now() - step.start);
        std::printf("drawn %s %.4f\n", step.name.c_str(), *step.drawn);
        std::fflush(stdout);
        watch_.reset();
      }
    }
  }

  void Drain() {
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
      const auto now = Clock::now();
      if (windows_ && windows_->PingReply(*event) >= 0) {
        Answer(now);
      } else if (windows_) {
        const std::string change = windows_->Follow(*event);
        if (!change.empty()) {
          std::printf("window %s %.4f %s\n", steps_.back().name.c_str(),
                      Seconds(now - steps_.back().start), change.c_str());
          std::fflush(stdout);
        }
      }
      std::free(event);
    }
  }

  void Answer(Clock::time_point now) {
    Widen(now);
    sampled_ = false;
    Step& step = steps_.back();
    ++step.answers;
    if (!step.first) step.first = Seconds(now - step.start);
    lastAnswer_ = now;
  }

  // A gap is the hold of the step its middle falls in, whole, even where it began in the step
  // before (pings cross a step's start at any point of their period).
  void Widen(Clock::time_point now) {
    const double gap = Seconds(now - *lastAnswer_);
    const auto held = *lastAnswer_ + (now - *lastAnswer_) / 2;
    for (auto step = steps_.rbegin(); step != steps_.rend(); ++step) {
      if (step->start > held) continue;
      step->longest = std::max(step->longest, gap);
      break;
    }
  }

  void Command(const std::string& line) {
    std::istringstream words(line);
    std::string verb;
    words >> verb;
    if (verb == "pid") {
      words >> pid_;
      windows_.emplace(connection_, root_, pid_);
      windows_->Rescan();
      lastAnswer_.reset();
      unwatchedSince_.reset();
    } else if (verb == "step") {
      std::string name;
      words >> name;
      Begin(name);
    } else if (verb == "draw") {
      DrawWatch watch;
      words >> watch.area.x >> watch.area.y >> watch.area.width >> watch.area.height >> watch.ink >>
          watch.paper;
      watch_ = watch;
    } else if (verb == "stop" && pid_ != 0) {
      double seconds = 0;
      words >> seconds;
      stopStart_ = Clock::now();
      kill(static_cast<pid_t>(pid_), SIGSTOP);
      stopUntil_ = stopStart_ + std::chrono::duration_cast<Clock::duration>(
                                    std::chrono::duration<double>(seconds));
    } else if (verb == "sample") {
      int ms = 0;
      words >> ms;
      sampleAfter_ = std::chrono::milliseconds(ms);
      std::getline(words, sampler_);
    } else if (verb == "dump") {
      Area area;
      std::string file;
      words >> area.x >> area.y >> area.width >> area.height >> file;
      Dump(area, file);
    } else if (verb == "report") {
      Report();
    }
  }

  void Spawn(const std::string& command, const std::string& step) {
    if (fork() != 0) return;
    setenv("KESTAL_OUTSIDE_PID", std::to_string(pid_).c_str(), 1);
    setenv("KESTAL_OUTSIDE_STEP", step.c_str(), 1);
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }

  void Dump(const Area& area, const std::string& file) {
    const std::vector<std::uint8_t> rgb = ReadRgb(connection_, root_, area);
    std::ofstream out(file, std::ios::binary);
    out << "P6\n" << area.width << ' ' << area.height << "\n255\n";
    out.write(reinterpret_cast<const char*>(rgb.data()), static_cast<std::streamsize>(rgb.size()));
  }

  // The step still going counts its open stretch since the last answer.
  void Report() {
    if (lastAnswer_) Widen(Clock::now());
    for (const Step& step : steps_) {
      std::printf(
          "hold %s longest=%.4f answers=%d first=%.4f drawn=%.4f stopped=%.4f late=%.4f "
          "unwatched=%.4f\n",
          step.name.c_str(), step.longest, step.answers, step.first.value_or(-1),
          step.drawn.value_or(-1), step.stopped, step.probeLate, step.unwatched);
    }
    std::fflush(stdout);
  }

  xcb_connection_t* connection_;
  xcb_window_t root_;
  std::uint32_t pid_ = 0;
  std::optional<EditorWindows> windows_;
  std::vector<Step> steps_;
  std::optional<Clock::time_point> lastAnswer_;
  std::optional<Clock::time_point> unwatchedSince_;
  Clock::time_point lastScan_;
  std::optional<DrawWatch> watch_;
  std::optional<Clock::time_point> stopUntil_;
  Clock::time_point stopStart_;
  std::uint32_t serial_ = 0;
  std::string sampler_;
  Clock::duration sampleAfter_{};
  bool sampled_ = false;
};

}  // namespace
}  // namespace kestal::outside

int main() {
  std::signal(SIGCHLD, SIG_IGN);  // the samplers are not waited for
  int screen = 0;
  xcb_connection_t* connection = xcb_connect(nullptr, &screen);
  if (xcb_connection_has_error(connection)) {
    std::fprintf(stderr, "cannot connect to the display\n");
    return 1;
  }
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
  for (int i = 0; i < screen; ++i) xcb_screen_next(&screens);
  const int status = kestal::outside::Probe(connection, screens.data->root).Run();
  xcb_disconnect(connection);
  return status;
}
