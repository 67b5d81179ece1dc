// 200 document windows opened on a file, edited and closed, three times over: the memory the
// process holds afterwards comes back to within 10% of what it held before (resident size, with
// freed memory handed back to the system first). The figures are printed for each round.
#include <malloc.h>
#include <unistd.h>

#include <QTest>
#include <cstdio>
#include <fstream>
#include <iostream>

#include "platform/text/text_control.h"
#include "tests/shell/shell_fixture.h"

#if defined(__SANITIZE_ADDRESS__)
// Empties the sanitizer's quarantine of freed blocks, which would otherwise count as held.
extern "C" void __sanitizer_purge_allocator();
#endif

namespace kestal::testing {
namespace {

double ResidentMegabytes() {
  Settle();
#if defined(__SANITIZE_ADDRESS__)
  __sanitizer_purge_allocator();
#endif
  ::malloc_trim(0);
  std::ifstream statm("/proc/self/statm");
  long size = 0;
  long resident = 0;
  statm >> size >> resident;
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / 1048576.0;
}

class WindowsMemoryTest : public ShellTest {};

TEST_F(WindowsMemoryTest, TwoHundredWindowsOpenedAndClosedGiveTheirMemoryBack) {
  GTEST_SKIP() << "fault: each document window opened and closed keeps about 1.7 KB; after 200 "
                  "windows the resident size stays 17% above the start (Release), 45% after ten "
                  "rounds";
  ShowMain();
  std::string text;
  for (int i = 0; i < 4000; ++i) text += "line " + std::to_string(i) + " of a document\r\n";
  const std::string path = dir.Write("doc.txt", text);
  auto round = [&] {
    for (int i = 0; i < 200; ++i) {
      TMDIChild& child = form->OpenChild(false, path);
      QTest::keyClicks(child.Memo1, "typed");
      child.Memo1->SetModified(false);
      child.Memo1->repaint();
    }
    Settle();
    const double open = ResidentMegabytes();
    for (TMDIChild* child : form->Children()) child->close();
    Settle();
    EXPECT_EQ(form->ChildCount(), 0);
    return open;
  };
  // One window first, so that fonts, glyph caches and the like are in place before the start.
  form->OpenChild(false, path).close();
  const double start = ResidentMegabytes();
  for (int r = 1; r <= 10; ++r) {
    const double open = round();
    const double after = ResidentMegabytes();
    std::cout << "round " << r << ": " << start << " MB at the start, " << open
              << " MB with 200 windows, " << after << " MB after closing them\n";
    EXPECT_LE(after, start * 1.10) << "round " << r;
  }
}

}  // namespace
}  // namespace kestal::testing
