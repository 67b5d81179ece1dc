// The line search over LineList views: each line is scanned in place, nothing is allocated per
// line.
#include "core/line_search.h"

#include <algorithm>
#include <array>
#include <cstring>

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

const char* Scan(const char* from, const char* end, char c) {
  const void* hit = std::memchr(from, c, static_cast<std::size_t>(end - from));
  return hit != nullptr ? static_cast<const char*>(hit) : end;
}

bool RestMatches(const char* candidate, std::string_view key) {
  for (std::size_t j = 1; j < key.size(); ++j) {
    if (Fold(candidate[j]) != key[j]) return false;
  }
  return true;
}

}  // namespace

std::string LowerAscii(std::string_view s) {
  std::string folded(s);
  for (char& c : folded) c = Fold(c);
  return folded;
}

std::size_t FindFolded(std::string_view line, std::string_view foldedKey) {
  if (foldedKey.empty() || foldedKey.size() > line.size()) return std::string_view::npos;
  const char* const begin = line.data();
  // Candidates for the first byte are found with memchr, in both cases when it is a letter.
  const char* const end = begin + (line.size() - foldedKey.size()) + 1;
  const char lower = foldedKey[0];
  const char upper = lower >= 'a' && lower <= 'z' ? static_cast<char>(lower - ('a' - 'A')) : lower;
  const char* nextLower = Scan(begin, end, lower);
  const char* nextUpper = upper != lower ? Scan(begin, end, upper) : end;
  while (true) {
    const char* candidate = std::min(nextLower, nextUpper);
    if (candidate == end) return std::string_view::npos;
    if (RestMatches(candidate, foldedKey)) return static_cast<std::size_t>(candidate - begin);
    if (candidate == nextLower) {
      nextLower = Scan(candidate + 1, end, lower);
    } else {
      nextUpper = Scan(candidate + 1, end, upper);
    }
  }
}

void ResetSearch(SearchState& state) {
  state = SearchState{};
}

std::optional<SearchMatch> FindNext(SearchState& state, const LineList& lines,
                                    std::string_view findText) {
  const std::string key = LowerAscii(findText);
  if (key.empty()) return std::nullopt;
  const LineIndex count = lines.Count();
  std::string scratch;
  for (LineIndex i = std::max<LineIndex>(state.NextLine, 0); i < count; ++i) {
    const std::size_t p = FindFolded(lines.View(i, scratch), key);
    if (p == std::string_view::npos) continue;
    SearchMatch match;
    match.MatchLine = i;
    match.MatchOffset = lines.LineOffset(i) + static_cast<TextPos>(p);
    state.NextLine = i + 1;
    if (state.NextLine == count) {
      state.NextLine = 0;
      state.ScrollLine = 0;
    }
    match.ScrollDelta = i - state.ScrollLine;
    state.ScrollLine = i;
    return match;
  }
  return std::nullopt;
}

}  // namespace kestal
