// What part of a screen area is drawn: pixels dark enough to be text (ink) and light enough to be
// a document's background (paper), read from the X server's own copy of the screen, so the check
// asks nothing of the program that drew them.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <vector>

namespace kestal::outside {

struct Area {
  int x = 0, y = 0, width = 0, height = 0;
};

// Text is told from a dialog's frame lines by its ink spreading over many columns.
struct Coverage {
  int inkColumns = 0;
  int paper = 0;
};

// The area's pixels as red, green, blue bytes (empty when it cannot be read).
std::vector<std::uint8_t> ReadRgb(xcb_connection_t* connection, xcb_window_t root,
                                  const Area& area);
Coverage Measure(const std::vector<std::uint8_t>& rgb, int width);

}  // namespace kestal::outside
