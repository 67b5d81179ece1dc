// How far long work on a worker thread has got, and a request to stop it: the work reports to the
// progress of its thread (none unless the one running it watches), the thread that watches shows
// it and may ask the work to stop.
#pragma once

#include <atomic>
#include <cstdint>
#include <exception>
#include <string>

namespace kestal {

// Thrown by work that stopped because it was asked to; it left nothing half done.
class WorkCancelled : public std::exception {
 public:
  const char* what() const noexcept override { return "cancelled"; }
};

class WorkProgress {
 public:
  enum class Kind { Reading, Writing };

  // total: about how many bytes the work moves (0: unknown).
  explicit WorkProgress(std::uint64_t total = 0) : total_(total) {}

  // The work's side. Begin says what it does, to which file, and whether it may stop part way
  // without harm; Advance counts bytes done and throws WorkCancelled once asked to stop, where the
  // work may.
  void Begin(Kind kind, std::string name, bool cancellable);
  void Advance(std::uint64_t bytes);

  // The watcher's side; kind and name are set once Started().
  bool Started() const { return started_.load(std::memory_order_acquire); }
  Kind WorkKind() const { return kind_; }
  const std::string& Name() const { return name_; }
  bool Cancellable() const { return cancellable_.load(std::memory_order_acquire); }
  // The part done, 0 to 1.
  double Fraction() const;
  void Cancel() { cancel_.store(true, std::memory_order_release); }
  bool CancelAsked() const { return cancel_.load(std::memory_order_acquire); }

 private:
  const std::uint64_t total_;
  std::atomic<std::uint64_t> done_{0};
  std::atomic<bool> started_{false};
  std::atomic<bool> cancellable_{false};
  std::atomic<bool> cancel_{false};
  Kind kind_ = Kind::Reading;
  std::string name_;
};

// The progress the work running on this thread reports to; nullptr when nobody watches.
WorkProgress* ThreadProgress();

// Makes progress this thread's while it lives.
class ThreadProgressScope {
 public:
  explicit ThreadProgressScope(WorkProgress* progress);
  ThreadProgressScope(const ThreadProgressScope&) = delete;
  ThreadProgressScope& operator=(const ThreadProgressScope&) = delete;
  ~ThreadProgressScope();

 private:
  WorkProgress* before_;
};

}  // namespace kestal
