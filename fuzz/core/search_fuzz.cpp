// The line search: a match lies inside its line and the text, holds the find text up to the case
// of A to Z, and leaves the state inside the document.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/line_search.h"
#include "core/memory_line_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const std::string findText = in.ConsumeRandomLengthString(8);
  kestal::SearchState state;
  state.NextLine = in.ConsumeIntegralInRange<kestal::LineIndex>(0, 8);
  state.ScrollLine = in.ConsumeIntegralInRange<kestal::LineIndex>(0, 8);
  kestal::MemoryLineList list;
  while (in.remaining_bytes() > 0) list.Add(in.ConsumeRandomLengthString(80));

  const std::string key = kestal::LowerAscii(findText);
  for (int round = 0; round < 4; ++round) {
    const kestal::LineIndex from = state.NextLine;
    const auto match = kestal::FindNext(state, list, findText);
    if (!match) continue;
    const std::string line = list.Get(match->MatchLine);
    const kestal::TextPos column = match->MatchOffset - list.LineOffset(match->MatchLine);
    if (match->MatchLine < from || match->MatchLine >= list.Count()) std::abort();
    if (column < 0 || column + static_cast<kestal::TextPos>(key.size()) >
                          static_cast<kestal::TextPos>(line.size())) {
      std::abort();
    }
    if (kestal::LowerAscii(line.substr(static_cast<std::size_t>(column), key.size())) != key) {
      std::abort();
    }
    if (static_cast<std::size_t>(column) != kestal::LowerAscii(line).find(key)) std::abort();
    if (state.NextLine < 0 || state.NextLine >= list.Count()) std::abort();
  }
  return 0;
}
