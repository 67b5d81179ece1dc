// The plain-text file rules, run once over a whole file: reading splits at CR LF, LF and CR;
// writing goes to a temporary file beside the target that replaces it only once complete, or, where
// the target may be written but not replaced, over the target itself.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/errors.h"

namespace kestal {

// A text cut at its breaks: piece k is bytes[starts[k], starts[k + 1]). There are
// starts.size() - 1 pieces (always at least one) and one break between neighbours; the last piece
// is empty when the text ends with a break. bytes holds no break bytes of its own.
struct SplitText {
  std::string bytes;
  std::vector<std::uint64_t> starts{0, 0};
};

// The capacity of a text read from a file: at most MaxTextFileBytes bytes and MaxTextLines breaks
// (the line marks cost eight bytes a line). A larger file gets FileOpenError, as does a file for
// which memory runs out.
inline constexpr std::uint64_t MaxTextFileBytes = std::uint64_t{1} << 30;
inline constexpr std::uint64_t MaxTextLines = std::uint64_t{1} << 27;

// Cuts raw file bytes at CR LF, LF and lone CR. Throws std::length_error past MaxTextLines breaks.
SplitText SplitBytes(std::string bytes);

// Whether the buffer a file is read into keeps spare room for edits made in place.
enum class ReadRoom { ForEdits, None };

// Reads path (a regular file only; never blocks on a FIFO or device) and splits it.
// Throws FileOpenError(shownName) on any failure.
SplitText ReadTextFile(const std::string& path, const std::string& shownName,
                       ReadRoom room = ReadRoom::ForEdits);
inline SplitText ReadTextFile(const std::string& path) {
  return ReadTextFile(path, path);
}

// Writes a new version of path. Nothing at path changes until Commit(); a writer destroyed without
// a successful Commit() leaves the old file as it was. A file that may be written but not replaced
// (its folder takes no new names, a sticky folder, an owner a new file cannot have) is written over
// in place by Commit() once the room for the new text is taken: only an I/O error while writing
// can then leave it damaged. Every failure throws FileCreateError(shownName).
class TextFileWriter {
 public:
  TextFileWriter(const std::string& path, const std::string& shownName);
  explicit TextFileWriter(const std::string& path) : TextFileWriter(path, path) {}
  TextFileWriter(const TextFileWriter&) = delete;
  TextFileWriter& operator=(const TextFileWriter&) = delete;
  ~TextFileWriter();

  void Write(std::string_view bytes);
  void WriteBreak() { Write("\r\n"); }
  // Writes pieces bytes[starts[k], starts[k + 1]) for k < count with a break between neighbours,
  // at the same cost per byte however short the pieces are.
  void WritePieces(const char* bytes, const std::uint64_t* starts, std::size_t count);
  void Commit();

 private:
  void Flush();
  void WriteAll(std::string_view bytes);
  [[noreturn]] void Fail();
  void OpenInPlace();
  void CommitInPlace();

  std::string path_;
  std::string shownName_;
  std::string tempPath_;
  std::string buffer_;
  int fd_ = -1;
  bool committed_ = false;
  bool inPlace_ = false;
};

}  // namespace kestal
