// The printer text device's page layout.
#include "platform/print/print_layout.h"

#include <algorithm>
#include <utility>

namespace kestal {

namespace {

constexpr char kTab = '\t';
constexpr char kLineFeed = '\n';
constexpr char kFormFeed = '\f';
constexpr char kReturn = '\r';

bool IsControl(char c) {
  return c == kTab || c == kLineFeed || c == kFormFeed || c == kReturn;
}

}  // namespace

PrintLayout::PrintLayout(const PrintMetrics& metrics, PageSink onPage)
    : metrics_(metrics), onPage_(std::move(onPage)) {}

void PrintLayout::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    const auto end = std::find_if(bytes.begin(), bytes.end(), IsControl);
    const auto length = static_cast<std::size_t>(end - bytes.begin());
    OutText(bytes.substr(0, length));
    if (length == bytes.size()) return;
    switch (bytes[length]) {
      case kTab:
        Tab();
        break;
      case kLineFeed:
        NewLine();
        break;
      case kFormFeed:
        NewPage();
        break;
      default:
        break;
    }
    bytes.remove_prefix(length + 1);
  }
}

void PrintLayout::Finish() {
  if (!page_.empty() || pagesDone_ == 0) onPage_(std::move(page_));
  page_.clear();
}

// Prints the longest prefix that fits and wraps the rest. With 10-pixel characters, x_ at 70 and a
// page 100 wide, three characters go here and the fourth starts the next line.
void PrintLayout::OutText(std::string_view text) {
  while (!text.empty()) {
    const int room = metrics_.PageWidth() - x_;
    int width = 0;
    std::size_t fits = 0;
    while (fits < text.size()) {
      const int next = width + metrics_.CharWidth(static_cast<unsigned char>(text[fits]));
      if (next > room) break;
      width = next;
      ++fits;
    }
    if (fits == 0) {
      // A new line sets x_ to 0, so this retry happens once at most and the loop cannot spin.
      if (x_ > 0) {
        NewLine();
        continue;
      }
      // A character wider than the whole page is printed on a line of its own.
      width = metrics_.CharWidth(static_cast<unsigned char>(text[0]));
      fits = 1;
    }
    page_.push_back({x_, y_, std::string(text.substr(0, fits))});
    // The tallest run sets the line's height, as the font may change within a line.
    lineHeight_ = std::max(lineHeight_, metrics_.LineHeight() + 2);
    text.remove_prefix(fits);
    if (text.empty()) {
      x_ += width;
    } else {
      NewLine();
    }
  }
}

void PrintLayout::Tab() {
  const int stop = std::max(1, 8 * metrics_.AverageCharWidth());
  // With stops every 80 pixels, x_ 0 moves to 80, but 79 and 80 both move to 160.
  x_ = ((x_ + 1) / stop + 1) * stop;
  if (x_ > metrics_.PageWidth()) NewLine();
}

void PrintLayout::NewLine() {
  x_ = 0;
  y_ += lineHeight_ > 0 ? lineHeight_ : metrics_.LineHeight();
  // Tested before lineHeight_ is reset: on a page 1000 high, a line of 50 breaks the page once y_
  // exceeds 900. A blank line has height 0 here and reserves nothing.
  const bool pageFull = y_ > metrics_.PageHeight() - 2 * lineHeight_;
  lineHeight_ = 0;
  if (pageFull) NewPage();
}

void PrintLayout::NewPage() {
  onPage_(std::move(page_));
  // A moved-from vector has no guaranteed content, so it is emptied explicitly.
  page_.clear();
  ++pagesDone_;
  x_ = y_ = lineHeight_ = 0;
}

}  // namespace kestal
