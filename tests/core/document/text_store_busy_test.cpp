// No change reaches a store while work reads or rewrites its text: every public change made from
// inside the work is turned away (a debug build stops on it), and the text is as before.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/document/text_store.h"
#include "tests/support/temp_dir.h"

namespace kestal {
namespace {

struct Change {
  const char* name;
  std::function<void(TextStore&)> make;
};

std::vector<Change> Changes(const std::string& file) {
  return {
      {"Put", [](TextStore& s) { s.Put(0, "x"); }},
      {"Add", [](TextStore& s) { s.Add("x"); }},
      {"Splice", [](TextStore& s) { s.Splice(1, 0, 0, "x"); }},
      {"MapBytes", [](TextStore& s) { s.MapBytes(0, 2, ByteMap{}); }},
      {"Replace",
       [](TextStore& s) {
         s.Replace(0, 3, TextPieces{"x", "y"});
       }},
      {"ReplaceSplit",
       [](TextStore& s) {
         s.ReplaceSplit(0, 0, SplitText{"x", {0, 1}});
       }},
      {"Undo", [](TextStore& s) { s.Undo(); }},
      {"Reset",
       [](TextStore& s) {
         s.Reset(SplitText{"x", {0, 1}});
       }},
      {"LoadFromFile", [file](TextStore& s) { s.LoadFromFile(file); }},
  };
}

// The store with its text, after one change that Undo could take back.
void Fill(TextStore& store) {
  store.Put(0, "one");
  store.Add("two");
  store.CloseUndoGroup();
  store.Splice(1, 3, 0, "!");
  store.SetModified(false);
}

TEST(TextStoreBusy, EveryChangeIsTurnedAwayWhileTheStoreWorks) {
  const testing::TempDir dir;
  const std::string file = dir.Write("other.txt", "other\r\ntext");
  for (const Change& change : Changes(file)) {
    SCOPED_TRACE(change.name);
    TextStore store;
    Fill(store);
    bool busy = false;
    store.SetWorkRunner([&](std::uint64_t, const std::function<void()>& work) {
      busy = store.Busy();
#ifdef NDEBUG
      change.make(store);
#else
      EXPECT_DEATH(change.make(store), "work is reading or rewriting");
#endif
      work();
    });
    store.SaveToFile(dir.File("saved.txt"));
    EXPECT_TRUE(busy);
    EXPECT_FALSE(store.Busy());
    EXPECT_EQ(store.Count(), 2);
    EXPECT_EQ(store.Get(0), "one");
    EXPECT_EQ(store.Get(1), "two!");
    EXPECT_FALSE(store.Modified());
    EXPECT_EQ(testing::TempDir::Read(dir.File("saved.txt")), "one\r\ntwo!");
    // Once the work is done the same change is made.
    change.make(store);
    EXPECT_TRUE(store.Modified());
  }
}

// A read on another thread keeps the store busy as long as its scope lives.
TEST(TextStoreBusy, AScopeKeepsTheStoreBusy) {
  TextStore store;
  Fill(store);
  {
    const TextStore::BusyScope outer(store);
    const TextStore::BusyScope inner(store);
    EXPECT_TRUE(store.Busy());
  }
  EXPECT_FALSE(store.Busy());
  store.Put(0, "zero");
  EXPECT_EQ(store.Get(0), "zero");
}

}  // namespace
}  // namespace kestal
