// The default byte mapping of a LineList: one Get and one Put per line.
#include "core/line_list.h"

#include <algorithm>

namespace kestal {

void LineList::MapBytes(LineIndex first, LineIndex last, const ByteMap& map) {
  const LineIndex end = std::min(last, Count());
  for (LineIndex i = std::max<LineIndex>(first, 0); i < end; ++i) {
    std::string line = Get(i);
    for (char& c : line) c = static_cast<char>(map[static_cast<unsigned char>(c)]);
    Put(i, line);
  }
}

}  // namespace kestal
