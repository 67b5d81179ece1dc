// LineList: a document's text cut at its line breaks, the one view every piece of document logic
// works through. Lines are byte strings; a line break stands between lines and counts as two
// characters (CR LF) in positions. Implementations: MemoryLineList here, the text control's store.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kestal {

using LineIndex = std::int64_t;
using TextPos = std::int64_t;
using ByteMap = std::array<unsigned char, 256>;

// Room for a run a list builds on the spot (the default's single line).
struct LineRunScratch {
  std::string bytes;
  std::array<std::uint64_t, 2> starts{};
};

// Lines [first, first + count) whose bytes follow each other without their breaks: line first + k
// is bytes [starts[k] - starts[0], starts[k + 1] - starts[0]) of bytes.
struct LineRun {
  LineIndex first = 0;
  LineIndex count = 0;
  std::string_view bytes;
  const std::uint64_t* starts = nullptr;

  // Line i alone, its marks kept in scratch.
  static LineRun ForOne(LineIndex i, std::string_view line, LineRunScratch& scratch) {
    scratch.starts = {0, line.size()};
    return LineRun{i, 1, line, scratch.starts.data()};
  }
};

class LineList {
 public:
  virtual ~LineList() = default;

  // Lines by the counting rule: an empty last piece (empty text, or text ending in a break) is not
  // counted.
  virtual LineIndex Count() const = 0;
  // Line i; empty for i < 0 or i >= Count().
  virtual std::string Get(LineIndex i) const = 0;
  // Replaces line i, keeping its break. i == Count() is allowed when the text is empty or ends with
  // a break (s becomes the uncounted last piece); other indices out of range change nothing.
  virtual void Put(LineIndex i, std::string_view s) = 0;
  // Appends s as a new last line (see the file rules for where the CR LF goes).
  virtual void Add(std::string_view s) = 0;
  // Whole-text file operations on the file at path; they throw FileOpenError / FileCreateError
  // naming shownName, the name as the user wrote it (a drive-letter name is resolved by the
  // caller).
  virtual void LoadFromFile(const std::string& path, const std::string& shownName) = 0;
  virtual void SaveToFile(const std::string& path, const std::string& shownName) const = 0;
  void LoadFromFile(const std::string& path) { LoadFromFile(path, path); }
  void SaveToFile(const std::string& path) const { SaveToFile(path, path); }

  // Position of the first character of line i in the whole text, each break counted as two.
  // Defined for 0 <= i <= Count(). Must be fast (no scan from the top) in every implementation.
  virtual TextPos LineOffset(LineIndex i) const = 0;

  // Line i without a copy where the store allows it; the view stays valid until the next call
  // with the same scratch or the next change of the text.
  virtual std::string_view View(LineIndex i, std::string& scratch) const {
    scratch = Get(i);
    return scratch;
  }
  // The run of lines from line i on (count 0 for i outside [0, Count())), at least line i, valid
  // like a View. It lets a scan take many short lines at once; by default it holds line i alone.
  virtual LineRun ViewRun(LineIndex i, LineRunScratch& scratch) const;
  // Replaces every byte b of lines [first, last) by map[b]; the same as Put(i, mapped Get(i)) for
  // each of those lines, done in one pass where the store allows it.
  virtual void MapBytes(LineIndex first, LineIndex last, const ByteMap& map);
  // Replaces count bytes at byte at of line i by bytes: the same as Put(i, s) where s is line i
  // with that range replaced, done without handing the whole line round where the store allows it.
  // at past the line's end means its end, count past it the rest of the line; i follows Put.
  virtual void Splice(LineIndex i, std::size_t at, std::size_t count, std::string_view bytes);
};

}  // namespace kestal
