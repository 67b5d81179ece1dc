// The line search: finds a text line by line going down from the last match, ignoring the case of
// A to Z, at most one match per line, starting again at the top after a match in the last line.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/line_list.h"

namespace kestal {

// Where the next search starts and the view's top line as the search last left it. The program
// keeps one for all its documents.
struct SearchState {
  LineIndex NextLine = 0;
  LineIndex ScrollLine = 0;
};

struct SearchMatch {
  LineIndex MatchLine = 0;
  TextPos MatchOffset = 0;    // position in the whole text, each break counted as two
  LineIndex ScrollDelta = 0;  // lines to scroll the view down (negative: up)

  bool operator==(const SearchMatch&) const = default;
};

void ResetSearch(SearchState& state);

// Runs work and returns when it is done, rethrowing what it threw. It may run the work on another
// thread, as long as nothing changes the text until the work is done.
using LongWorkRunner = std::function<void(const std::function<void()>& work)>;

// Bytes of lines a search scans at once before it hands the rest of its scan to a runner.
inline constexpr std::size_t SearchAtOnceBytes = std::size_t{4} << 20;

// Searches lines NextLine to the end for findText. On a match the state moves past it; when
// nothing matches (or findText is empty) the state is left as it was. Past SearchAtOnceBytes the
// scan goes on through runLong (or at once without one); it only reads the lines' bytes there.
std::optional<SearchMatch> FindNext(SearchState& state, const LineList& lines,
                                    std::string_view findText,
                                    const LongWorkRunner& runLong = nullptr);

// "A" to "Z" made "a" to "z"; every other byte, 0x80 to 0xFF included, kept.
std::string LowerAscii(std::string_view s);

// Offset of the first occurrence of foldedKey (already LowerAscii) in line, comparing line's bytes
// folded; npos when there is none or the key is empty.
std::size_t FindFolded(std::string_view line, std::string_view foldedKey);

}  // namespace kestal
