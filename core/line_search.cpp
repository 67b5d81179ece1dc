// The line search over LineList runs: the bytes of many lines are scanned in place at once,
// nothing is allocated per line.
#include "core/line_search.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>

namespace kestal {
namespace {

constexpr std::array<char, 256> kFold = [] {
  std::array<char, 256> fold{};
  for (int b = 0; b < 256; ++b) {
    fold[b] = static_cast<char>(b >= 'A' && b <= 'Z' ? b + ('a' - 'A') : b);
  }
  return fold;
}();

char Fold(char c) {
  return kFold[static_cast<unsigned char>(c)];
}

bool FoldedEqual(const char* candidate, std::string_view key) {
  for (std::size_t j = 0; j < key.size(); ++j) {
    if (Fold(candidate[j]) != key[j]) return false;
  }
  return true;
}

// Sixteen candidate positions at a time: a position passes when its first and last bytes match the
// key's with bit 0x20 ignored for letters (a superset of the folded match), and only those are
// compared in full. The vector type is the compiler's, so no instruction set is assumed.
using Bytes16 = unsigned char __attribute__((vector_size(16)));
using Mask16 = std::uint64_t __attribute__((vector_size(16)));

struct Filter {
  explicit Filter(std::string_view key) {
    const auto caseBit = [](char c) -> unsigned char { return c >= 'a' && c <= 'z' ? 0x20 : 0; };
    const auto first = static_cast<unsigned char>(key.front());
    const auto last = static_cast<unsigned char>(key.back());
    for (int i = 0; i < 16; ++i) {
      firstBit[i] = caseBit(key.front());
      lastBit[i] = caseBit(key.back());
      firstByte[i] = first;
      lastByte[i] = last;
    }
  }
  // Bit j of the result set when position j of the block is a candidate.
  unsigned Candidates(const char* block, std::size_t lastOffset) const {
    Bytes16 head;
    Bytes16 tail;
    std::memcpy(&head, block, 16);
    std::memcpy(&tail, block + lastOffset, 16);
    const auto hit = ((head | firstBit) == firstByte) & ((tail | lastBit) == lastByte);
    Mask16 words;
    std::memcpy(&words, &hit, 16);
    // One bit per byte lane: the lanes' low bits gathered into the top byte by one multiply.
    constexpr std::uint64_t kLow = 0x0101010101010101;
    constexpr std::uint64_t kGather = 0x0102040810204080;
    const auto low = static_cast<unsigned>(((words[0] & kLow) * kGather) >> 56);
    const auto high = static_cast<unsigned>(((words[1] & kLow) * kGather) >> 56);
    return low | high << 8;
  }
  Bytes16 firstBit, lastBit, firstByte, lastByte;
};

}  // namespace

std::string LowerAscii(std::string_view s) {
  std::string folded(s);
  for (char& c : folded) c = Fold(c);
  return folded;
}

std::size_t FindFolded(std::string_view line, std::string_view foldedKey) {
  constexpr std::size_t npos = std::string_view::npos;
  if (foldedKey.empty() || foldedKey.size() > line.size()) return npos;
  const char* const begin = line.data();
  const std::size_t positions = line.size() - foldedKey.size() + 1;
  if (positions < 16) {
    for (std::size_t i = 0; i < positions; ++i) {
      if (FoldedEqual(begin + i, foldedKey)) return i;
    }
    return npos;
  }
  const Filter filter(foldedKey);
  const std::size_t lastOffset = foldedKey.size() - 1;
  // The last block is moved back to end exactly at the last position; positions it shares with
  // the block before are skipped.
  for (std::size_t block = 0; block < positions; block += 16) {
    const std::size_t start = std::min(block, positions - 16);
    unsigned bits = filter.Candidates(begin + start, lastOffset) & (~0u << (block - start));
    for (; bits != 0; bits &= bits - 1) {
      const std::size_t i = start + static_cast<std::size_t>(std::countr_zero(bits));
      if (FoldedEqual(begin + i, foldedKey)) return i;
    }
  }
  return npos;
}

void ResetSearch(SearchState& state) {
  state = SearchState{};
}

std::optional<SearchMatch> FindNext(SearchState& state, const LineList& lines,
                                    std::string_view findText, const LongWorkRunner& runLong) {
  const std::string key = LowerAscii(findText);
  if (key.empty()) return std::nullopt;
  const LineIndex count = lines.Count();
  LineIndex i = std::max<LineIndex>(state.NextLine, 0);
  std::size_t at = std::string_view::npos;
  LineRunScratch scratch;
  // Scans from line i on until a match or until budget bytes are scanned (each line counting at
  // least its break); true when there is nothing left to scan. A run of lines is searched as one
  // stretch of bytes: a hit that runs past the end of its line rules out the rest of that line,
  // since every later start in it runs past the end too, and the scan goes on at the next line.
  const auto scan = [&](std::size_t budget) {
    while (i < count) {
      const LineRun run = lines.ViewRun(i, scratch);
      const std::uint64_t* const starts = run.starts;
      const std::uint64_t base = starts[0];
      const auto cost = [&](LineIndex lines) {
        return static_cast<std::size_t>(starts[lines] - base) + 2 * static_cast<std::size_t>(lines);
      };
      // Lines [0, end) of the run go now: all of them, or up to the one that spends the budget.
      LineIndex end = run.count;
      const bool spent = cost(end) >= budget;
      if (spent) {
        LineIndex lo = 0;
        while (end - lo > 1) {
          const LineIndex mid = lo + (end - lo) / 2;
          if (cost(mid) >= budget) {
            end = mid;
          } else {
            lo = mid;
          }
        }
      }
      const std::string_view bytes = run.bytes.substr(0, starts[end] - base);
      for (std::size_t from = 0;;) {
        const std::size_t hit = FindFolded(bytes.substr(from), key);
        if (hit == std::string_view::npos) break;
        const std::size_t p = from + hit;
        // The line holding p: the last one starting at or before it.
        const auto k = std::upper_bound(starts, starts + end, base + p) - starts - 1;
        from = static_cast<std::size_t>(starts[k + 1] - base);
        if (p + key.size() <= from) {
          i = run.first + k;
          at = p - static_cast<std::size_t>(starts[k] - base);
          return true;
        }
      }
      i = run.first + end;
      if (spent) return i >= count;
      budget -= cost(end);
    }
    return true;
  };
  if (!scan(SearchAtOnceBytes)) {
    const auto rest = [&] { scan(std::numeric_limits<std::size_t>::max()); };
    if (runLong) {
      runLong(rest);
    } else {
      rest();
    }
  }
  if (at == std::string_view::npos) return std::nullopt;
  SearchMatch match;
  match.MatchLine = i;
  match.MatchOffset = lines.LineOffset(i) + static_cast<TextPos>(at);
  state.NextLine = i + 1;
  if (state.NextLine == count) {
    state.NextLine = 0;
    state.ScrollLine = 0;
  }
  match.ScrollDelta = i - state.ScrollLine;
  state.ScrollLine = i;
  return match;
}

}  // namespace kestal
