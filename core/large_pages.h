// Large pages for large buffers about to be filled: a gigabyte of small pages costs a quarter of a
// million faults, and on a virtual machine each first touch of a page is slow.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace kestal {

// Asks for the large pages of the whole large pages inside data[0, size), if any.
void PreferLargePages(void* data, std::size_t size);

// Gives v room for at least n elements, asking for large pages when it must move (growing
// geometrically, as the vector itself would); what it holds moves along.
template <typename T>
void ReserveLarge(std::vector<T>& v, std::size_t n) {
  if (v.capacity() >= n) return;
  std::vector<T> room;
  room.reserve(std::max(n, 2 * v.capacity()));
  PreferLargePages(room.data(), room.capacity() * sizeof(T));
  room.assign(v.begin(), v.end());
  v.swap(room);
}

}  // namespace kestal
