// Long work runs off the window thread: the windows keep being served while it runs, nothing can
// close them meanwhile, and what the work throws reaches the caller. The QApplication is the one
// text_control_test.cpp sets up for this test program.
#include "platform/text/long_work.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <thread>

#include "core/errors.h"

namespace kestal {
namespace {

constexpr std::uint64_t kLarge = kLongWorkBytes + 1;

// Waits (at most ten seconds) on the worker until flag is set by the window thread.
bool AwaitOnWorker(const std::atomic<bool>& flag) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!flag && std::chrono::steady_clock::now() < limit) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return flag;
}

TEST(LongWork, TimersRunWhileTheWorkWaitsForThem) {
  std::atomic<bool> ticked = false;
  QTimer::singleShot(0, [&] { ticked = true; });
  bool sawTick = false;
  RunLongWork(kLarge, [&] { sawTick = AwaitOnWorker(ticked); });
  EXPECT_TRUE(sawTick);
}

TEST(LongWork, WindowsCannotBeClosedUntilTheWorkIsDone) {
  QWidget window;
  window.show();
  std::atomic<bool> tried = false;
  bool closed = true;
  QTimer::singleShot(0, [&] {
    closed = window.close();
    tried = true;
  });
  RunLongWork(kLarge, [&] { AwaitOnWorker(tried); });
  ASSERT_TRUE(tried);
  EXPECT_FALSE(closed);
  EXPECT_TRUE(window.isVisible());
  EXPECT_TRUE(window.close());
}

// Small work gains nothing from a thread: it runs at once, and nothing else runs meanwhile.
TEST(LongWork, SmallWorkRunsAtOnceOnThisThread) {
  bool ticked = false;
  QTimer::singleShot(0, [&] { ticked = true; });
  std::thread::id ranOn;
  RunLongWork(kLongWorkBytes, [&] { ranOn = std::this_thread::get_id(); });
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  EXPECT_FALSE(ticked);
  EXPECT_THROW(RunLongWork(0, [] { throw FileOpenError("a.txt"); }), FileOpenError);
  QCoreApplication::processEvents();
  EXPECT_TRUE(ticked);
}

TEST(LongWork, WhatTheWorkThrowsReachesTheCaller) {
  try {
    RunLongWork(kLarge, [] { throw FileOpenError("a.txt"); });
    FAIL() << "nothing thrown";
  } catch (const FileOpenError& e) {
    EXPECT_STREQ(e.what(), "Cannot open file a.txt");
  }
  EXPECT_THROW(RunLongWork(kLarge, [] { throw std::bad_alloc(); }), std::bad_alloc);
}

}  // namespace
}  // namespace kestal
