// Reading and writing a document's file without freezing the windows: the work runs on a worker
// thread while this thread keeps painting and the clock going.
#pragma once

#include <functional>

namespace kestal {

// Runs work on a worker thread and returns when it is done, rethrowing what it threw. Meanwhile
// the windows are painted and timers run, but keys and mouse clicks wait until the work is done,
// and close requests and file drops are refused: nothing may change or close the document the work
// reads or writes. Called off the application's thread, or with no application, it runs work at
// once.
void RunFileWork(const std::function<void()>& work);

}  // namespace kestal
