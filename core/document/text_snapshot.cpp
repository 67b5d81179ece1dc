/*
 * Turns a split text into one part that shares its buffers, and reads pieces back one at a time
 * through a cursor that moves forward over the parts. A piece lying in one stretch is returned as
 * a view of the kept buffers; one spread over several is gathered in scratch. An earlier index
 * rewinds the cursor, so backward reading walks the parts again.
 */
#include "core/document/text_snapshot.h"

#include "core/document/freed_aside.h"

namespace kestal {

TextSnapshot::TextSnapshot() = default;

TextSnapshot::TextSnapshot(SplitText text) {
  auto bytes = MakeBuffer<const std::string>(std::move(text.bytes));
  auto starts = MakeBuffer<const std::vector<std::uint64_t>>(std::move(text.starts));
  // Fewer than two starts bound no piece, so the snapshot keeps its default: one empty piece and
  // no parts.
  if (starts->size() >= 2) {
    pieces_ = starts->size() - 1;
    bytes_ = starts->back() - starts->front();
    parts_.push_back({bytes->data(), starts->data(), pieces_, false});
  }
  keep_ = {std::move(bytes), std::move(starts)};
}

std::string_view TextSnapshot::Reader::Next() {
  const std::vector<Part>& parts = text_.parts_;
  std::string_view single;
  bool several = false;
  while (part_ < parts.size()) {
    const Part& part = parts[part_];
    const std::string_view chunk = part.starts == nullptr
                                       ? std::string_view(part.bytes, part.count)
                                       : std::string_view(part.bytes + part.starts[at_],
                                                          part.starts[at_ + 1] - part.starts[at_]);
    if (several) {
      scratch_.append(chunk);
    } else if (single.empty()) {
      single = chunk;
    } else {
      scratch_.assign(single);
      scratch_.append(chunk);
      several = true;
    }
    if (part.starts != nullptr && at_ + 1 < part.count) {
      ++at_;
      break;
    }
    ++part_;
    at_ = 0;
    if (part_ < parts.size() && parts[part_].breakBefore) break;
  }
  ++next_;
  return several ? std::string_view(scratch_) : single;
}

std::string_view TextSnapshot::Reader::operator()(std::size_t k) {
  // Asking for the same piece again must not advance the cursor.
  if (k == last_) return lastView_;
  if (k < next_) {
    part_ = 0;
    at_ = 0;
    next_ = 0;
  }
  while (next_ < k) Next();
  lastView_ = Next();
  last_ = k;
  return lastView_;
}

}  // namespace kestal
