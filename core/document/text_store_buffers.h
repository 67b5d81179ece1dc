// The store's buffers as its source files grow them: room that keeps a shared buffer as it is,
// and whole pieces appended to the buffer of entered bytes.
#pragma once

#include <algorithm>
#include <memory>

#include "core/document/freed_aside.h"
#include "core/document/text_store.h"

namespace kestal::store_buffers {

// Room for need elements, growing geometrically so that many small edits stay linear.
template <typename Buffer>
inline void Grow(Buffer& buffer, std::size_t need) {
  if (buffer.capacity() < need) buffer.reserve(std::max(need, 2 * buffer.capacity()));
}

// Room for need elements in a buffer. One a snapshot shares is never moved: a new one takes its
// elements and its place, and the snapshot keeps the old.
template <typename Buffer>
inline void Room(std::shared_ptr<Buffer>& buffer, std::size_t need) {
  if (buffer->capacity() >= need) return;
  if (buffer.use_count() == 1) {
    Grow(*buffer, need);
    return;
  }
  auto fresh = MakeBuffer<Buffer>();
  fresh->reserve(std::max(need, 2 * buffer->capacity()));
  fresh->insert(fresh->end(), buffer->begin(), buffer->end());
  buffer = std::move(fresh);
}

// A buffer about to be rewritten in place, taken from the snapshots that share it.
template <typename Buffer>
inline void Own(std::shared_ptr<Buffer>& buffer) {
  if (buffer.use_count() > 1) buffer = MakeBuffer<Buffer>(*buffer);
}

}  // namespace kestal::store_buffers

namespace kestal {

// Lines that a multi-line edit or a byte map brings whole: their bytes go to added_ as whole
// pieces, one run for all of them, which costs no edited line. fill(k) appends piece k to added_.
template <typename Piece>
TextStore::Run TextStore::AddWhole(std::size_t count, Piece&& fill) {
  store_buffers::Room(addedStarts_, addedStarts_->size() + count + 1);
  // The piece between the last whole one before and these is never used.
  addedStarts_->push_back(added_->size());
  const Run run{loadedPieces_ + addedStarts_->size() - 1, count};
  for (std::size_t k = 0; k < count; ++k) {
    fill(k);
    addedStarts_->push_back(added_->size());
  }
  return run;
}

}  // namespace kestal
