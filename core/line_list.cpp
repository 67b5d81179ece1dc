// The default whole-text steps of a LineList, built on View and Put.
#include "core/line_list.h"

#include <algorithm>

namespace kestal {

LineRun LineList::ViewRun(LineIndex i, LineRunScratch& scratch) const {
  if (i < 0 || i >= Count()) return LineRun{i, 0, {}, nullptr};
  return LineRun::ForOne(i, View(i, scratch.bytes), scratch);
}

void LineList::MapBytes(LineIndex first, LineIndex last, const ByteMap& map) {
  // Both ends are clamped to the existing lines, so an oversized range is harmless and an empty
  // one does nothing.
  const LineIndex end = std::min(last, Count());
  for (LineIndex i = std::max<LineIndex>(first, 0); i < end; ++i) {
    std::string line = Get(i);
    for (char& c : line) c = static_cast<char>(map[static_cast<unsigned char>(c)]);
    Put(i, line);
  }
}

void LineList::Splice(LineIndex i, std::size_t at, std::size_t count, std::string_view bytes) {
  std::string scratch;
  const std::string_view line = View(i, scratch);
  // at is clamped first so that the subtraction below cannot wrap: for "abcdef" with at 4 and
  // count 10, count becomes 2.
  at = std::min(at, line.size());
  count = std::min(count, line.size() - at);
  if (count == 0 && bytes.empty()) return;
  // Built apart because line may view the store's own bytes, which Put changes.
  std::string spliced;
  spliced.reserve(line.size() - count + bytes.size());
  spliced.append(line.substr(0, at)).append(bytes).append(line.substr(at + count));
  Put(i, spliced);
}

}  // namespace kestal
