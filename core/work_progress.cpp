/*
 * Carries byte counts and stop requests between a working thread and its watcher through atomics,
 * found by a thread-local pointer.
 */
#include "core/work_progress.h"

#include <algorithm>
#include <utility>

namespace kestal {
namespace {

thread_local WorkProgress* current = nullptr;

}  // namespace

// A repeated Begin updates only cancellable_, since the watcher may already be reading kind_ and
// name_ without a lock.
void WorkProgress::Begin(Kind kind, std::string name, bool cancellable) {
  if (!Started()) {
    kind_ = kind;
    name_ = std::move(name);
  }
  cancellable_.store(cancellable, std::memory_order_release);
  // Stored last, so whoever sees true also sees the fields above.
  started_.store(true, std::memory_order_release);
}

void WorkProgress::Advance(std::uint64_t bytes) {
  done_.fetch_add(bytes, std::memory_order_relaxed);
  if (CancelAsked() && Cancellable()) throw WorkCancelled();
}

// total_ is approximate: 250 done of 200 gives 1.0.
double WorkProgress::Fraction() const {
  if (total_ == 0) return 0;
  const auto done = static_cast<double>(done_.load(std::memory_order_relaxed));
  return std::min(1.0, done / static_cast<double>(total_));
}

WorkProgress* ThreadProgress() {
  return current;
}

ThreadProgressScope::ThreadProgressScope(WorkProgress* progress) : before_(current) {
  current = progress;
}

// Nested scopes hand back the outer progress.
ThreadProgressScope::~ThreadProgressScope() {
  current = before_;
}

}  // namespace kestal
