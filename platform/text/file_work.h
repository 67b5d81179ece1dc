// Reading and writing a document's file, and other long work on a document, without freezing the
// windows: the work runs on a worker thread while this thread keeps painting and the clock going.
#pragma once

#include <cstdint>
#include <functional>

namespace kestal {

// Files up to this size are read and written at once: that takes well under a tenth of a second.
inline constexpr std::uint64_t kFileWorkAtOnceBytes = std::uint64_t{32} << 20;

// Runs work that reads or writes about bytes bytes and returns when it is done, rethrowing what it
// threw. Large work runs on a worker thread: meanwhile the windows are painted and timers run, but
// keys and mouse clicks wait until the work is done, and close requests and file drops are
// refused, so nothing may change or close the document the work reads or writes. Small work, and
// any work called off the application's thread or with no application, runs at once.
void RunFileWork(std::uint64_t bytes, const std::function<void()>& work);

// The same for work already known to be long, whatever bytes it moves: on a worker thread unless
// called off the application's thread or with no application.
void RunLongWork(const std::function<void()>& work);

}  // namespace kestal
