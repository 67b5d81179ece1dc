// The plain-text file rules, run once over a whole file: reading splits at CR LF, LF and CR;
// writing goes to a new file beside the target that replaces it only once complete, or, where the
// target may be written but not replaced, over the target itself, never leaving it half written.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "core/errors.h"
#include "core/save_note.h"
#include "core/work_progress.h"

namespace kestal {

// A text cut at its breaks: piece k is bytes[starts[k], starts[k + 1]). There are
// starts.size() - 1 pieces (always at least one) and one break between neighbours; the last piece
// is empty when the text ends with a break. bytes holds no break bytes of its own.
struct SplitText {
  std::string bytes;
  std::vector<std::uint64_t> starts{0, 0};
};

// A text read from a file takes its bytes and, for each line, about MemoryPerLine bytes: its line
// mark and what the view keeps of it. It is read only when that fits in the memory given, by
// default most of what the machine has free when the file opens (MemoryForText).
inline constexpr std::uint64_t MemoryPerLine = 16;
std::uint64_t MemoryForText();

// Cuts raw file bytes at CR LF, LF and lone CR. Throws std::length_error past maxBreaks breaks,
// before a line mark is made.
SplitText SplitBytes(std::string bytes,
                     std::uint64_t maxBreaks = std::numeric_limits<std::uint64_t>::max());

// Whether the buffer a file is read into keeps spare room for edits made in place.
enum class ReadRoom { ForEdits, None };

// Reads path (a regular file only; never blocks on a FIFO or device) and splits it. Throws
// FileOpenError(shownName) on any failure: at once for a file larger than memory, and for a text
// whose lines take more than the rest of it, or when memory runs out all the same.
SplitText ReadTextFile(const std::string& path, const std::string& shownName,
                       ReadRoom room = ReadRoom::ForEdits, std::uint64_t memory = MemoryForText());
inline SplitText ReadTextFile(const std::string& path) {
  return ReadTextFile(path, path);
}

// Writes a new version of path. Nothing at path changes until Commit(); a writer destroyed without
// a successful Commit() leaves the old file as it was. The new text goes to an unnamed file beside
// the target, given the target's owner, mode, extended attributes (ACLs among them) and inode flags
// and renamed over it once synced. A file that such a file could not stand in for (a second hard
// link, an attribute, flag or owner it cannot have, a folder that takes no new names, a sticky
// folder) is written over in place: the new text is first kept whole in the editor's state
// folder, so that the next start finishes a save cut short (see save_note.h); without a state
// folder it is refused. Should writing over the target fail part way (an I/O error), the next
// start finishes that save too, unless a later save of the file ended it. Every failure throws
// FileCreateError(shownName).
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
  void Discard();
  bool OpenReplacement(const struct stat* old);
  void OpenInPlace();
  void CommitReplacement();
  void CommitInPlace();

  std::string path_;
  std::string shownName_;
  std::string tempPath_;  // a named new file (where the folder takes no unnamed one)
  std::string buffer_;
  SaveNote note_;
  std::uint64_t written_ = 0;
  int fd_ = -1;       // where the new text goes: the new file, or the state folder's copy
  int target_ = -1;   // the file written over in place
  dev_t device_ = 0;  // the file saved over, as it was found; 0 for a new one
  ino_t inode_ = 0;
  bool unnamed_ = false;
  bool exists_ = false;
  bool committed_ = false;
  WorkProgress* progress_ = nullptr;  // who watches this save, if anyone
};

}  // namespace kestal
