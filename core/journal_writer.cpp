#include "core/journal_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

namespace kestal {
namespace {

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

void SyncFolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return;
  const int fd = ::open(path.substr(0, slash).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

JournalWriter::JournalWriter() : thread_([this] { Run(); }) {}

JournalWriter::~JournalWriter() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void JournalWriter::Push(std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
  }
  wake_.notify_one();
}

void JournalWriter::Fail(const std::string& path) {
  const int error = errno;
  std::lock_guard lock(mutex_);
  failed_.insert(path);
  if (!health_.failing) health_ = {true, std::chrono::steady_clock::now(), error, path};
}

void JournalWriter::Succeeded() {
  std::lock_guard lock(mutex_);
  health_ = {};
}

JournalWriter::WriteHealth JournalWriter::Health() const {
  std::lock_guard lock(mutex_);
  return health_;
}

bool JournalWriter::TakeFailure(const std::string& path) {
  std::lock_guard lock(mutex_);
  return failed_.erase(path) > 0;
}

void JournalWriter::Replace(const std::string& path, std::string bytes) {
  Push([this, path, bytes = std::move(bytes)] {
    const std::string temp = path + ".new";
    const int fd = ::open(temp.c_str(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    bool done = fd >= 0 && WriteAll(fd, bytes) && ::fdatasync(fd) == 0;
    if (fd >= 0) done = ::close(fd) == 0 && done;
    done = done && ::rename(temp.c_str(), path.c_str()) == 0;
    if (!done) {
      Fail(path);
      ::unlink(temp.c_str());
      return;
    }
    SyncFolderOf(path);
    Succeeded();
  });
}

void JournalWriter::Append(const std::string& path, std::string bytes) {
  Push([this, path, bytes = std::move(bytes)] {
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return Fail(path);
    const off_t size = ::lseek(fd, 0, SEEK_END);
    if (!WriteAll(fd, bytes) || ::fdatasync(fd) != 0) {
      Fail(path);
      // A torn record would hide the ones after it: the file is cut back and written anew.
      if (size >= 0 && ::ftruncate(fd, size) != 0) ::unlink(path.c_str());
    } else {
      Succeeded();
    }
    ::close(fd);
  });
}

void JournalWriter::Remove(const std::string& path) {
  Push([path] {
    ::unlink(path.c_str());
    ::unlink((path + ".new").c_str());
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
    if (tasks_.empty()) return;
    std::function<void()> task = std::move(tasks_.front());
    tasks_.pop_front();
    busy_ = true;
    lock.unlock();
    task();
    lock.lock();
    busy_ = false;
    if (tasks_.empty()) idle_.notify_all();
  }
}

}  // namespace kestal
