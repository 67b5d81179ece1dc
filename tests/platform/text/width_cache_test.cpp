// Whatever edits come between the measuring steps, once nothing is pending the widest width is
// the exact width of the widest line, and the estimates made meanwhile never stay behind.
#include "platform/text/width_cache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace kestal {
namespace {

class Follower final : public TextStoreObserver {
 public:
  Follower(LineGeometry& geometry, WidthCache& widths) : geometry_(geometry), widths_(widths) {}
  void BeforeChange(TextRange) override {}
  void AfterChange(const TextChange& change) override {
    geometry_.Changed(change);
    widths_.Changed(change);
  }

 private:
  LineGeometry& geometry_;
  WidthCache& widths_;
};

std::int64_t WidestMeasured(const TextStore& store, const TextMetrics& metrics) {
  LineGeometry fresh(store);
  fresh.SetMetrics(&metrics);
  std::int64_t widest = 0;
  for (LineIndex line = 0; line < store.PieceCount(); ++line) {
    widest = std::max(widest, fresh.Width(line));
  }
  return widest;
}

class WidthCacheTest : public ::testing::Test {
 protected:
  WidthCacheTest() {
    for (int b = 0; b < 256; ++b) {
      metrics.advance[b] = b == '\t' ? 0 : 3 + b % 7;
      metrics.marked[b] = b == '\t' ? TextMetrics::kTabMark : metrics.advance[b];
    }
    metrics.tabWidth = 40;
    // Far from the real advances, so that an estimate left behind shows.
    metrics.averageWidth = 20;
    geometry.SetMetrics(&metrics);
    widths.SetMetrics(&metrics);
    store.SetObserver(&follower);
    widths.Recompute();
  }
  ~WidthCacheTest() override { store.SetObserver(nullptr); }

  TextMetrics metrics;
  TextStore store;
  LineGeometry geometry{store};
  WidthCache widths{store, geometry};
  Follower follower{geometry, widths};
};

TEST_F(WidthCacheTest, EditsOfShortLinesKeepTheWidestExactAtOnce) {
  // With these advances 'f' is 7 wide, 'm' 7, 'a' 9, 'b' 3.
  store.Replace(0, 0, {"aa", std::string(90, 'f'), "bbb", std::string(60, 'm')});
  ASSERT_FALSE(widths.Pending());
  const struct {
    const char* name;
    TextPos pos, length;
    TextPieces text;
  } edits[] = {
      {"the widest line deleted", 4, 92, {""}},
      {"a line made the widest", 0, 0, {std::string(70, 'f')}},
      {"the widest line shortened", 10, 40, {""}},
      {"two lines joined", 37, 2, {""}},
  };
  for (const auto& edit : edits) {
    store.Replace(edit.pos, edit.length, edit.text);
    EXPECT_FALSE(widths.Pending()) << edit.name;
    EXPECT_EQ(widths.Widest(), WidestMeasured(store, metrics)) << edit.name;
  }
}

// Widths are kept per block of lines: lines that come and go one at a time anywhere in many
// short lines must move between blocks without the widest going stale or being lost.
TEST_F(WidthCacheTest, LinesComingAndGoingOneAtATimeKeepTheWidestExactAtOnce) {
  std::mt19937 random(3);
  TextPieces lines;
  for (int k = 0; k < 2000; ++k) lines.push_back(std::string(random() % 30, 'a' + k % 26));
  store.Replace(0, 0, lines);
  for (int k = 0; k < 600; ++k) {
    SCOPED_TRACE(k);
    const auto line = static_cast<LineIndex>(random() % store.Count());
    const TextPos at = store.LineOffset(line);
    switch (random() % 3) {
      case 0:  // a break typed inside a line, or a wide line put in
        if (random() % 4 == 0) {
          store.Replace(at, 0, {std::string(20 + random() % 60, 'm'), ""});
        } else {
          store.Replace(at + static_cast<TextPos>(random() % (store.PieceLength(line) + 1)), 0,
                        {"", ""});
        }
        break;
      case 1:  // two lines joined
        store.Replace(at + store.PieceLength(line), 2, {""});
        break;
      default:  // a whole line deleted, often the widest
        store.Replace(at, store.PieceLength(line) + 2, {""});
    }
    store.CloseUndoGroup();
    ASSERT_FALSE(widths.Pending());
    ASSERT_EQ(widths.Widest(), WidestMeasured(store, metrics));
  }
}

TEST_F(WidthCacheTest, WidestIsExactOnceNothingIsPendingWhateverEditsCameBetweenSteps) {
  std::mt19937 random(11);
  const auto text = [&](std::size_t bytes) {
    std::string s;
    while (s.size() < bytes) s += static_cast<char>(random() % 5 == 0 ? '\t' : 'a' + random() % 26);
    return s;
  };
  const auto at = [&] { return static_cast<TextPos>(random() % (store.Length() + 1)); };
  const auto drain = [&] {
    // Only while something is pending, as idle time calls it.
    for (int steps = 0; widths.Pending(); ++steps) {
      ASSERT_LT(steps, 1000);
      widths.MeasurePending();
    }
  };
  int steppedLater = 0;
  for (int k = 0; k < 80; ++k) {
    SCOPED_TRACE(k);
    switch (random() % 7) {
      case 0:  // many short lines at once: estimated, then measured in steps
        store.Replace(at(), 0, TextPieces(3000, text(150)));
        EXPECT_TRUE(widths.Pending());
        break;
      case 6: {  // as many with long stretches of empty lines between them, which need no step
        TextPieces pieces;
        const std::string line = text(150);
        for (int p = 0; p < 4000; ++p) pieces.push_back((p / 300) % 2 == 0 ? line : std::string());
        store.Replace(at(), 0, pieces);
        EXPECT_TRUE(widths.Pending());
        break;
      }
      case 1:  // one line too long to measure at once
        store.Replace(at(), 0, {"", text(300 << 10), ""});
        EXPECT_TRUE(widths.Pending());
        break;
      case 2:  // typing
        store.Replace(at(), 0, {text(1 + random() % 40)});
        break;
      case 3: {  // a deletion, often of the widest line
        const TextPos from = at();
        store.Replace(from, std::min<TextPos>(random() % (400 << 10), store.Length() - from), {""});
        break;
      }
      case 4:
        if (store.CanUndo()) store.Undo();
        break;
      default:
        drain();
    }
    if (!widths.Pending()) {
      EXPECT_EQ(widths.Widest(), WidestMeasured(store, metrics));
    }
    store.CloseUndoGroup();
    // A step or two between the edits, as idle time gives them.
    for (unsigned s = random() % 3; s > 0 && widths.Pending(); --s) {
      if (!widths.MeasurePending()) ++steppedLater;
    }
  }
  drain();
  EXPECT_EQ(widths.Widest(), WidestMeasured(store, metrics));
  EXPECT_GT(steppedLater, 0) << "no change needed more than one step";
}

}  // namespace
}  // namespace kestal
