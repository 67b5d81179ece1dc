// Writes journal files on a thread of its own, in the order asked, each write made durable
// (synced) before the next: the editor's thread only hands bytes over.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>

namespace kestal {

class JournalWriter {
 public:
  JournalWriter();
  JournalWriter(const JournalWriter&) = delete;
  JournalWriter& operator=(const JournalWriter&) = delete;
  // Finishes what was asked, then stops.
  ~JournalWriter();

  // path becomes bytes, whole or not at all (a file beside it renamed over it; mode 0600).
  void Replace(const std::string& path, std::string bytes);
  // bytes are added at the end of path.
  void Append(const std::string& path, std::string bytes);
  void Remove(const std::string& path);
  // Returns once everything asked before has been done.
  void Wait();
  // Whether a write to path failed since the last call (what follows it in the file is then
  // missing, so the file must be written anew).
  bool TakeFailure(const std::string& path);

  // Whether writing works: failing since the first of the writes that failed in a row, with that
  // write's errno and path, until one succeeds.
  struct WriteHealth {
    bool failing = false;
    std::chrono::steady_clock::time_point since{};
    int error = 0;
    std::string path;
  };
  WriteHealth Health() const;

 private:
  void Run();
  void Push(std::function<void()> task);
  void Fail(const std::string& path);  // reads errno
  void Succeeded();

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<std::function<void()>> tasks_;
  std::set<std::string> failed_;
  WriteHealth health_;
  bool busy_ = false;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace kestal
