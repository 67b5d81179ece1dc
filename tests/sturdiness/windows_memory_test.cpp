// 200 document windows opened on a file, edited and closed, three times over: the heap memory in
// use afterwards comes back to within 10% of what it was after two such rounds (which set the
// capacities of the event queue and of the window lists), and at least one of the three rounds
// keeps less than 32 bytes per window: under load a list such as the event queue can reach a new
// high-water mark in any one round, but what every window leaves behind shows in every round. The
// resident size is printed beside it; it stays higher than the heap in use because freed blocks
// lie scattered over the heap.
#include <malloc.h>
#include <unistd.h>

#include <QPixmapCache>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <limits>

#include "platform/text/text_control.h"
#include "tests/shell/shell_fixture.h"

#if defined(__SANITIZE_ADDRESS__)
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
extern "C" void __sanitizer_purge_allocator();
#endif

namespace kestal::testing {
namespace {

struct Memory {
  double heapMegabytes = 0;      // allocated and not freed
  double residentMegabytes = 0;  // what the process holds, freed pages handed back first
};

Memory Measure() {
  Settle();
  // The style keeps drawn title bars and frames in the pixmap cache up to its fixed limit: a
  // bounded cache, not memory the windows failed to give back. The names of the pixmaps stay
  // (Qt 6.4 clears only the pixmaps), which is why they must be the same from window to window.
  QPixmapCache::clear();
  Memory memory;
#if defined(__SANITIZE_ADDRESS__)
  memory.heapMegabytes = static_cast<double>(__sanitizer_get_current_allocated_bytes()) / 1048576.0;
  __sanitizer_purge_allocator();
#else
  const struct mallinfo2 info = ::mallinfo2();
  memory.heapMegabytes = static_cast<double>(info.uordblks + info.hblkhd) / 1048576.0;
#endif
  ::malloc_trim(0);
  std::ifstream statm("/proc/self/statm");
  long size = 0;
  long resident = 0;
  statm >> size >> resident;
  memory.residentMegabytes =
      static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / 1048576.0;
  return memory;
}

class WindowsMemoryTest : public ShellTest {};

TEST_F(WindowsMemoryTest, TwoHundredWindowsOpenedAndClosedGiveTheirMemoryBack) {
  ShowMain();
  std::string text;
  for (int i = 0; i < 4000; ++i) text += "line " + std::to_string(i) + " of a document\r\n";
  const std::string path = dir.Write("doc.txt", text);
  constexpr int kWindows = 200;
  constexpr double kKeptBytesPerWindow = 32;
  auto round = [&] {
    for (int i = 0; i < kWindows; ++i) {
      TMDIChild& child = form->OpenChild(false, path);
      QTest::keyClicks(child.Memo1, "typed");
      child.Memo1->SetModified(false);
      child.Memo1->repaint();
    }
    const Memory open = Measure();
    for (TMDIChild* child : form->Children()) child->close();
    Settle();
    EXPECT_EQ(form->ChildCount(), 0);
    return open;
  };
  round();
  round();
  const Memory start = Measure();
  Memory before = start;
  double leastKeptBytes = std::numeric_limits<double>::infinity();
  for (int r = 1; r <= 3; ++r) {
    const Memory open = round();
    const Memory after = Measure();
    std::cout << "round " << r << ": heap " << start.heapMegabytes << " MB at the start, "
              << open.heapMegabytes << " MB with 200 windows, " << after.heapMegabytes
              << " MB after closing them; resident " << start.residentMegabytes << ", "
              << open.residentMegabytes << ", " << after.residentMegabytes << " MB\n";
    EXPECT_LE(after.heapMegabytes, start.heapMegabytes * 1.10) << "round " << r;
    leastKeptBytes =
        std::min(leastKeptBytes, (after.heapMegabytes - before.heapMegabytes) * 1048576.0);
    before = after;
  }
  EXPECT_LE(leastKeptBytes / kWindows, kKeptBytesPerWindow);
}

}  // namespace
}  // namespace kestal::testing
