// What a document's file was when its text was last read from it or written to it, so that a change
// another program made to it since can be told apart from none.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kestal {

// Files up to this size are read again to compare their bytes: that is cheap, and it sees a change
// that kept the size and set the time back.
inline constexpr std::uint64_t kContentCheckBytes = std::uint64_t{256} << 10;

struct FileState {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint64_t size = 0;
  std::int64_t modifiedNs = 0;
  std::int64_t changedNs = 0;           // the status change time, which no program can set back
  std::optional<std::uint64_t> digest;  // of the bytes, for files up to kContentCheckBytes

  bool operator==(const FileState&) const = default;
};

// The state of the regular file at path now; nothing when there is no such file.
std::optional<FileState> ReadFileState(const std::string& path);

// Whether the file at path holds another text than it did in `then`, by its bytes where they are
// cheap to read and by its device, inode, size and times otherwise. A file that is gone or is no
// longer a regular file has not changed: there is nothing to load and nothing a save would lose.
bool ChangedSince(const FileState& then, const std::optional<FileState>& now);

}  // namespace kestal
