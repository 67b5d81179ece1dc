/*
 * Copies a screen rectangle from the X server into packed RGB bytes, then sorts those pixels by
 * brightness. ReadRgb's result feeds Measure, which must be given the width of the area read,
 * because the bytes carry no row length. A failed read yields an empty vector, and Measure then
 * returns zero counts.
 */
#include "bench/outside/screen_ink.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace kestal::outside {

// The 24-bit screens the benchmark runs on hand out 32-bit pixels: blue, green, red, unused.
std::vector<std::uint8_t> ReadRgb(xcb_connection_t* connection, xcb_window_t root,
                                  const Area& area) {
  std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> image(
      xcb_get_image_reply(
          connection,
          xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, root,
                        static_cast<std::int16_t>(area.x), static_cast<std::int16_t>(area.y),
                        static_cast<std::uint16_t>(area.width),
                        static_cast<std::uint16_t>(area.height), ~0u),
          nullptr),
      &std::free);
  std::vector<std::uint8_t> rgb;
  if (!image || image->depth < 24) return rgb;
  const std::uint8_t* pixel = xcb_get_image_data(image.get());
  const int bytes = xcb_get_image_data_length(image.get());
  rgb.reserve(static_cast<std::size_t>(bytes / 4 * 3));
  for (int at = 0; at + 3 < bytes; at += 4, pixel += 4)
    rgb.insert(rgb.end(), {pixel[2], pixel[1], pixel[0]});
  return rgb;
}

Coverage Measure(const std::vector<std::uint8_t>& rgb, int width) {
  Coverage coverage;
  std::vector<bool> inked(static_cast<std::size_t>(std::max(width, 0)));
  // A width of zero or less leaves inked empty, which ends the loop before the modulo below could
  // divide by zero.
  for (std::size_t at = 0; at + 2 < rgb.size() && !inked.empty(); at += 3) {
    const int low = std::min({rgb[at], rgb[at + 1], rgb[at + 2]});
    const int high = std::max({rgb[at], rgb[at + 1], rgb[at + 2]});
    // With width 4, byte 15 is pixel 5, so column 1 is marked; a column counts once however many
    // rows darken it.
    if (high < 100) inked[at / 3 % inked.size()] = true;
    coverage.paper += low > 235;
  }
  coverage.inkColumns = static_cast<int>(std::count(inked.begin(), inked.end(), true));
  return coverage;
}

}  // namespace kestal::outside
