// Writes journal files on a thread of its own, in the order asked, each write made durable
// (synced) before the next: the editor's thread only hands bytes over.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "core/journal_sink.h"

namespace kestal {

class JournalWriter {
 public:
  // What writes bytes to a file descriptor, as ::write does (a test may put a full disk there).
  using WriteFn = std::function<ssize_t(int fd, const void* bytes, std::size_t count)>;

  explicit JournalWriter(WriteFn write = {});
  JournalWriter(const JournalWriter&) = delete;
  JournalWriter& operator=(const JournalWriter&) = delete;
  // Finishes what was asked, then stops.
  ~JournalWriter();

  // path becomes bytes, whole or not at all (a file beside it renamed over it; mode 0600).
  void Replace(const std::string& path, std::string bytes);
  // The same for head followed by what body puts, body being run on the writer's thread (so that
  // it may read a text where it lies, which must stay as it is meanwhile). Returns once body has
  // run; the syncing and renaming go on after.
  void ReplaceWritten(const std::string& path, std::string head,
                      const std::function<void(JournalSink&)>& body);
  // bytes are added at the end of path. After a failed write of path nothing is added to it until
  // a Replace of it succeeds: the records would follow a gap.
  void Append(const std::string& path, std::string bytes);
  void Remove(const std::string& path);
  // Returns once everything asked before has been done.
  void Wait();
  // Whether a write to path failed since the last call (what follows it in the file is then
  // missing, so the file must be written anew).
  bool TakeFailure(const std::string& path);
  // The same without taking it.
  bool Failed(const std::string& path);
  // Called on the writer's thread after a write of path failed.
  void SetFailureListener(std::function<void(const std::string& path)> listener);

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
  class FileSink;

  void Run();
  void Push(std::function<void()> task);
  void Fail(const std::string& path);  // reads errno
  void Succeed(const std::string& path);
  void Wrote();
  bool WriteAll(int fd, std::string_view bytes) const;
  // Writes a file beside path with fill, then, unless fill failed, has it take path's place.
  bool ReplaceWith(const std::string& path, const std::function<bool(int fd)>& fill,
                   const std::function<void()>& filled);

  WriteFn write_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<std::function<void()>> tasks_;
  std::set<std::string> failed_;
  // Written on the writer's thread only: paths whose last write failed.
  std::set<std::string> broken_;
  std::function<void(const std::string&)> listener_;
  WriteHealth health_;
  bool busy_ = false;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace kestal
