// What happens when a long command runs, in one place: work that reads or writes much of a
// document (a file's reading and writing, a paste, a copy, a search, a byte pass) runs on a worker
// thread while this thread keeps painting and the clock going, and the document it works on is
// busy until it is done: nothing changes its text meanwhile (see TextStore::Busy), and changes
// asked for meanwhile wait in a HeldChanges and are made after the work, in order.
#pragma once

#include <QPointer>
#include <cstdint>
#include <deque>
#include <functional>
#include <utility>

class QObject;

namespace kestal {

// Work that moves up to this many bytes runs at once: that takes well under a tenth of a second.
inline constexpr std::uint64_t kLongWorkBytes = std::uint64_t{32} << 20;

// Runs work that reads or writes about bytes bytes and returns when it is done, rethrowing what it
// threw. Work past kLongWorkBytes runs on a worker thread: meanwhile the windows are painted and
// timers run, but keys and mouse clicks wait until the work is done, and close requests and file
// drops are refused. An open or a save (work that reports its progress) still running after half
// a second shows a modal progress window, which takes the keys and clicks from then on and may
// stop the work (it throws WorkCancelled). Small work, and any work called off the application's
// thread or with no application, runs at once.
void RunLongWork(std::uint64_t bytes, const std::function<void()>& work);
// The same for work already known to be long, whatever bytes it moves.
void RunLongWork(const std::function<void()>& work);

// Changes to a document asked for while long work reads or rewrites its text (an assistive
// technology's edit, an input method's commit, a selection change): each is kept and made once the
// work is done, in the order they came, after the command that ran the work has finished.
class HeldChanges {
 public:
  // context: the object the changes belong to; they are dropped with it.
  explicit HeldChanges(QObject* context) : context_(context) {}
  HeldChanges(const HeldChanges&) = delete;
  HeldChanges& operator=(const HeldChanges&) = delete;

  // Between Begin and End the work runs; Begin and End nest.
  void Begin() { ++working_; }
  void End();
  bool Working() const { return working_ > 0; }
  // While the work runs, keeps change for later and returns true; otherwise returns false, and
  // the caller makes the change now (nothing is kept, so the usual path costs nothing).
  template <typename Change>
  bool Hold(Change&& change) {
    if (!Working()) return false;
    held_.emplace_back(std::forward<Change>(change));
    return true;
  }

 private:
  void Release();

  QPointer<QObject> context_;
  int working_ = 0;
  bool releasing_ = false;
  std::deque<std::function<void()>> held_;
};

}  // namespace kestal
