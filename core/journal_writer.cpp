/*
 * Runs file tasks one at a time on a single thread. Replace, ReplaceWritten, Append and Remove
 * push a closure, which Run takes from the front of tasks_ and calls with the mutex released.
 * Whole texts go through ReplaceWith into a file beside the target, while Append writes to the
 * target itself. Outcomes are kept by path in broken_, which only tasks touch and so needs no
 * lock, and in failed_, which callers share under the mutex; health_ holds one state for all
 * paths.
 */
#include "core/journal_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <future>
#include <string_view>

namespace kestal {
namespace {

// What a body puts is gathered into writes of about this size.
constexpr std::size_t kSinkBuffer = std::size_t{1} << 20;

// Put returns nothing, so a failed write leaves the body by this exception, which ReplaceWritten
// turns into a failed fill.
struct SinkFailed {};

// A rename is durable only once its folder is synced. Errors are not reported, as the new file is
// already in place.
void SyncFolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return;
  const int fd = ::open(path.substr(0, slash).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

// Puts go through a buffer of its own; a failed write ends the body at once.
class JournalWriter::FileSink final : public JournalSink {
 public:
  FileSink(const JournalWriter& writer, int fd) : writer_(writer), fd_(fd) {
    buffer_.reserve(kSinkBuffer);
  }
  void Put(std::string_view bytes) override {
    // Flushing first keeps the bytes in order: a piece too large for the buffer finds it empty and
    // is written directly.
    if (buffer_.size() + bytes.size() > kSinkBuffer) Flush();
    if (bytes.size() >= kSinkBuffer) {
      Write(bytes);
    } else {
      buffer_.append(bytes);
    }
    offset_ += bytes.size();
  }
  std::uint64_t Offset() const override { return offset_; }
  // The range must lie within what was put, and may straddle file and buffer. With offset_ 1000
  // and 300 bytes buffered, flushed is 700, so 8 bytes at 696 go half to the file and half to the
  // buffer's start.
  void Patch(std::uint64_t at, std::string_view bytes) override {
    const std::uint64_t flushed = offset_ - buffer_.size();
    while (!bytes.empty() && at < flushed) {
      const std::size_t n =
          static_cast<std::size_t>(std::min<std::uint64_t>(bytes.size(), flushed - at));
      // pwrite leaves the file position alone, so the next Write goes on at the end.
      const ssize_t done = ::pwrite(fd_, bytes.data(), n, static_cast<off_t>(at));
      if (done < 0 && errno == EINTR) continue;
      if (done <= 0) throw SinkFailed{};
      bytes.remove_prefix(static_cast<std::size_t>(done));
      at += static_cast<std::uint64_t>(done);
    }
    if (!bytes.empty())
      buffer_.replace(static_cast<std::size_t>(at - flushed), bytes.size(), bytes);
  }
  void Flush() {
    Write(buffer_);
    buffer_.clear();
  }

 private:
  void Write(std::string_view bytes) {
    if (!writer_.WriteAll(fd_, bytes)) throw SinkFailed{};
  }

  const JournalWriter& writer_;
  int fd_;
  std::string buffer_;
  std::uint64_t offset_ = 0;
};

// thread_ is the last member declared, so all that Run uses is built before it starts.
JournalWriter::JournalWriter(WriteFn write)
    : write_(write ? std::move(write) : WriteFn(::write)), thread_([this] { Run(); }) {}

JournalWriter::~JournalWriter() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

bool JournalWriter::WriteAll(int fd, std::string_view bytes) const {
  while (!bytes.empty()) {
    const ssize_t n = write_(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

void JournalWriter::Push(std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
  }
  wake_.notify_one();
}

void JournalWriter::Fail(const std::string& path) {
  // Saved first, since the calls below may change errno.
  const int error = errno;
  broken_.insert(path);
  std::function<void(const std::string&)> listener;
  {
    std::lock_guard lock(mutex_);
    failed_.insert(path);
    listener = listener_;
    if (!health_.failing) health_ = {true, std::chrono::steady_clock::now(), error, path};
  }
  // Called without the mutex, so the listener may use Failed, TakeFailure or Health. It must not
  // call Wait or ReplaceWritten, which would wait for the very thread it runs on.
  if (listener) listener(path);
}

void JournalWriter::Wrote() {
  std::lock_guard lock(mutex_);
  health_ = {};
}

JournalWriter::WriteHealth JournalWriter::Health() const {
  std::lock_guard lock(mutex_);
  return health_;
}

void JournalWriter::Succeed(const std::string& path) {
  broken_.erase(path);
  std::lock_guard lock(mutex_);
  failed_.erase(path);
}

// Clears only the caller's mark: broken_ keeps the path, so a later Append fails and marks it
// again.
bool JournalWriter::TakeFailure(const std::string& path) {
  std::lock_guard lock(mutex_);
  return failed_.erase(path) > 0;
}

bool JournalWriter::Failed(const std::string& path) {
  std::lock_guard lock(mutex_);
  return failed_.count(path) > 0;
}

void JournalWriter::SetFailureListener(std::function<void(const std::string& path)> listener) {
  std::lock_guard lock(mutex_);
  listener_ = std::move(listener);
}

bool JournalWriter::ReplaceWith(const std::string& path, const std::function<bool(int fd)>& fill,
                                const std::function<void()>& filled) {
  const std::string temp = path + ".new";
  const int fd = ::open(temp.c_str(),
                        O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
  bool done = fd >= 0 && fill(fd);
  // Called even when the open or fill failed, because ReplaceWritten's caller is blocked until
  // then.
  filled();
  // Synced before the rename, or a crash could leave path naming a file whose bytes never reached
  // the disk.
  done = done && ::fdatasync(fd) == 0;
  // close stands first so that it runs after a failure too.
  if (fd >= 0) done = ::close(fd) == 0 && done;
  done = done && ::rename(temp.c_str(), path.c_str()) == 0;
  if (!done) {
    ::unlink(temp.c_str());
    return false;
  }
  SyncFolderOf(path);
  return true;
}

void JournalWriter::Replace(const std::string& path, std::string bytes) {
  Push([this, path, bytes = std::move(bytes)] {
    const bool done = ReplaceWith(
        path, [&](int fd) { return WriteAll(fd, bytes); }, [] {});
    if (!done) return Fail(path);
    Succeed(path);
    Wrote();
  });
}

void JournalWriter::ReplaceWritten(const std::string& path, std::string head,
                                   const std::function<void(JournalSink&)>& body) {
  std::promise<void> ran;
  std::future<void> hasRun = ran.get_future();
  Push([this, path, head = std::move(head), &body, &ran] {
    // Nothing of the caller's is touched once it has been let go.
    const bool done = ReplaceWith(
        path,
        [&](int fd) {
          FileSink sink(*this, fd);
          try {
            sink.Put(head);
            body(sink);
            sink.Flush();
          } catch (...) {
            // Catches what body throws as well: an exception leaving the task would end the
            // program.
            return false;
          }
          return true;
        },
        [&ran] { ran.set_value(); });
    if (!done) return Fail(path);
    Succeed(path);
    Wrote();
  });
  hasRun.wait();
}

void JournalWriter::Append(const std::string& path, std::string bytes) {
  Push([this, path, bytes = std::move(bytes)] {
    if (broken_.count(path) > 0) return Fail(path);
    // Without O_CREAT a missing file is a failure, so a Replace must have made it first.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return Fail(path);
    const off_t size = ::lseek(fd, 0, SEEK_END);
    if (!WriteAll(fd, bytes) || ::fdatasync(fd) != 0) {
      // A torn record would hide the ones after it: the file is cut back and written anew.
      if (size >= 0 && ::ftruncate(fd, size) != 0) ::unlink(path.c_str());
      ::close(fd);
      return Fail(path);
    }
    ::close(fd);
    // No Succeed is needed: a path in failed_ is in broken_ too, and would have been turned away
    // above.
    Wrote();
  });
}

void JournalWriter::Remove(const std::string& path) {
  Push([this, path] {
    ::unlink(path.c_str());
    ::unlink((path + ".new").c_str());
    // Not Wrote: removing a file doesn't show that writing works again.
    Succeed(path);
  });
}

void JournalWriter::Wait() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return tasks_.empty() && !busy_; });
}

void JournalWriter::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || !tasks_.empty(); });
    // Stopping waits for an empty queue, so tasks pushed before the destructor still run.
    if (tasks_.empty()) return;
    std::function<void()> task = std::move(tasks_.front());
    tasks_.pop_front();
    busy_ = true;
    // Fail, Succeed and Wrote lock this mutex themselves, and callers can push meanwhile.
    lock.unlock();
    task();
    lock.lock();
    // The running task is no longer in tasks_, so Wait needs busy_ to see it.
    busy_ = false;
    if (tasks_.empty()) idle_.notify_all();
  }
}

}  // namespace kestal
