// A note is "kestal-save", then "temp", the new file's name and the target, or "place", the
// target's device and inode and its name, then, once the new text is complete, its size and what
// the target held just before it was first written: its size, modification and change times and
// a hash of each block of its bytes ("-" where it could not be read). Fields end with NUL, since a
// file name may hold any other byte. Its new text sits beside it under the same name with ".text"
// for ".save".
#include "core/save_note.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <random>

#include "core/state_folder.h"

namespace kestal {
namespace {

constexpr char kMagic[] = "kestal-save";
constexpr std::string_view kNoteEnd = ".save";
constexpr std::string_view kTextEnd = ".text";
constexpr std::size_t kCopyChunk = std::size_t{1} << 20;
constexpr std::size_t kHashBlock = std::size_t{64} << 10;

// pwrite may take fewer bytes than asked, so the view and the offset advance together: 10 bytes at
// offset 100 with 4 taken go on with 6 at 104. A result of 0 counts as a failure, or the loop
// might never end.
bool WriteAt(int fd, std::string_view bytes, off_t at) {
  while (!bytes.empty()) {
    const ssize_t n = ::pwrite(fd, bytes.data(), bytes.size(), at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
    at += n;
  }
  return true;
}

std::string Field(std::string_view text) {
  return std::string(text) + '\0';
}

// One 64-bit draw becomes 16 hex digits, lowest four bits first, so a draw ending in 0x2f starts
// the id with "f2". An id already in use does no harm: Create opens its note with O_EXCL and draws
// again.
std::string NewId() {
  thread_local std::mt19937_64 random{std::random_device{}()};
  static const char kHex[] = "0123456789abcdef";
  std::string id;
  for (std::uint64_t bits = random(), i = 0; i < 16; ++i, bits >>= 4) id += kHex[bits & 15];
  return id;
}

// Whether fd is still the file name in folder: a start that took a note's lock first removes it.
bool StillNamed(int fd, int folder, const std::string& name) {
  struct stat open {};
  struct stat named {};
  return ::fstat(fd, &open) == 0 &&
         ::fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
         open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

std::string ReadAll(int fd) {
  std::string bytes;
  char chunk[4096];
  while (true) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return bytes;
    bytes.append(chunk, static_cast<std::size_t>(n));
  }
}

// Only bytes ended by a NUL make a field: "a\0b\0c" gives a and b. A size whose write was cut
// short is therefore dropped, and the note still reads as incomplete.
std::vector<std::string> Fields(const std::string& bytes) {
  std::vector<std::string> fields;
  for (std::size_t at = 0, end; (end = bytes.find('\0', at)) != std::string::npos; at = end + 1) {
    fields.emplace_back(bytes, at, end - at);
  }
  return fields;
}

// The hash of one block of a file's bytes: four lanes of eight bytes, so that it runs near
// memory speed; it tells apart texts that differ, not texts made to look alike.
std::uint64_t BlockHash(const char* p, std::size_t n) {
  constexpr std::uint64_t kMul = 0x9e3779b97f4a7c15;
  std::uint64_t lanes[4] = {n, kMul, ~kMul, n ^ kMul};
  std::size_t i = 0;
  for (; i + 32 <= n; i += 32) {
    for (std::size_t k = 0; k < 4; ++k) {
      std::uint64_t word;
      std::memcpy(&word, p + i + 8 * k, 8);
      lanes[k] = (lanes[k] ^ word) * kMul;
      lanes[k] ^= lanes[k] >> 29;
    }
  }
  std::uint64_t h = lanes[0] ^ (lanes[1] * 3) ^ (lanes[2] * 5) ^ (lanes[3] * 7);
  for (; i < n; ++i) h = (h ^ static_cast<unsigned char>(p[i])) * kMul;
  return h ^ (h >> 31);
}

std::string Hex(std::uint64_t value) {
  static const char kHex[] = "0123456789abcdef";
  std::string out(16, '0');
  for (int i = 15; i >= 0; --i, value >>= 4) out[static_cast<std::size_t>(i)] = kHex[value & 15];
  return out;
}

std::string Times(const timespec& t) {
  return std::to_string(t.tv_sec) + "." + std::to_string(t.tv_nsec);
}

bool ReadAt(int fd, char* into, std::size_t n, std::uint64_t at) {
  while (n > 0) {
    const ssize_t got = ::pread(fd, into, n, static_cast<off_t>(at));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    into += got;
    n -= static_cast<std::size_t>(got);
    at += static_cast<std::uint64_t>(got);
  }
  return true;
}

// The hashes of the file's blocks, "-" when it cannot be read whole.
std::string BlockHashes(int fd, std::uint64_t size) {
  std::string hashes;
  std::string block(kHashBlock, '\0');
  for (std::uint64_t at = 0; at < size; at += kHashBlock) {
    const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(kHashBlock, size - at));
    if (!ReadAt(fd, block.data(), n, at)) return "-";
    hashes += Hex(BlockHash(block.data(), n));
  }
  return hashes;
}

// What a complete note of a save in place says.
struct Noted {
  std::string device, inode, target, size;
  // The target just before the save first wrote to it; no size when the note does not say.
  std::string oldSize, modified, changed, hashes;
};

// Whether target (open for reading) holds what a save writing the new text (text, textSize bytes)
// over it from the start can have left, with the target's old bytes as the note knows them: the
// new text's first w bytes for some w, then the old bytes from w on. The block where writing
// stopped is known only up to where it differs from the new text.
bool AsTheSaveLeftIt(int target, std::uint64_t size, int text, std::uint64_t textSize,
                     const Noted& noted) {
  std::uint64_t oldSize = 0;
  const char* const end = noted.oldSize.data() + noted.oldSize.size();
  const auto [stop, error] = std::from_chars(noted.oldSize.data(), end, oldSize);
  if (error != std::errc() || stop != end || oldSize > (std::uint64_t{1} << 62) ||
      noted.hashes == "-" ||
      noted.hashes.size() != 16 * ((oldSize + kHashBlock - 1) / kHashBlock)) {
    return false;
  }
  std::string mine(kHashBlock, '\0');
  std::string theirs(kHashBlock, '\0');
  // k: the first byte where the target differs from the new text, or where either ends.
  std::uint64_t k = 0;
  while (true) {
    const std::uint64_t inBoth = std::min(size, textSize) - std::min(k, std::min(size, textSize));
    const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(kHashBlock, inBoth));
    if (!ReadAt(target, mine.data(), n, k) || !ReadAt(text, theirs.data(), n, k)) return false;
    const auto differ = static_cast<std::size_t>(
        std::mismatch(mine.begin(), mine.begin() + static_cast<std::ptrdiff_t>(n), theirs.begin())
            .first -
        mine.begin());
    k += differ;
    if (differ < n || n < kHashBlock) break;
  }
  // Past the old end only new bytes were written, or the save had cut the file to its new size.
  if (k == size) return size == textSize || size >= oldSize;
  if (size != oldSize) return false;
  for (std::uint64_t at = (k / kHashBlock + 1) * kHashBlock; at < size; at += kHashBlock) {
    const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(kHashBlock, size - at));
    if (!ReadAt(target, mine.data(), n, at) ||
        noted.hashes.compare(16 * (at / kHashBlock), 16, Hex(BlockHash(mine.data(), n))) != 0) {
      return false;
    }
  }
  return true;
}

enum class Redo { Done, Kept, Impossible, Later };

// Writes a complete new text over the target it was meant for, if that file is still exactly as
// the save left it and may be written; otherwise the text is kept for the caller to bring back.
Redo WriteOver(int folder, const std::string& folderPath, const std::string& textName,
               const Noted& noted) {
  StateCheck check;
  const int text = OpenOwnFile(folder, folderPath, textName, O_RDONLY, check).Release();
  struct stat textSt {};
  if (text < 0 || ::fstat(text, &textSt) != 0 || std::to_string(textSt.st_size) != noted.size) {
    if (text >= 0) ::close(text);
    return Redo::Impossible;
  }
  const auto textSize = static_cast<std::uint64_t>(textSt.st_size);
  Redo result = Redo::Later;
  constexpr int kFlags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW;
  int fd = ::open(noted.target.c_str(), O_RDWR | kFlags);
  if (fd < 0 && errno == EACCES) fd = ::open(noted.target.c_str(), O_WRONLY | kFlags);
  struct stat st {};
  if (fd < 0) {
    // Gone, a link or a folder now, or not to be written by this user: not the file that save was
    // writing. A want of memory or descriptors, or a failing disk, may pass by the next start.
    const int e = errno;
    const bool passing = e == EINTR || e == EIO || e == ENOMEM || e == EMFILE || e == ENFILE ||
                         e == EAGAIN || e == EBUSY || e == ENOSPC;
    if (!passing) result = Redo::Kept;
  } else if (::fstat(fd, &st) != 0) {
  } else if (!S_ISREG(st.st_mode) || std::to_string(st.st_dev) != noted.device ||
             std::to_string(st.st_ino) != noted.inode || noted.oldSize.empty()) {
    result = Redo::Kept;
  } else {
    const bool untouched = std::to_string(st.st_size) == noted.oldSize &&
                           Times(st.st_mtim) == noted.modified &&
                           Times(st.st_ctim) == noted.changed;
    if (!untouched &&
        !AsTheSaveLeftIt(fd, static_cast<std::uint64_t>(st.st_size), text, textSize, noted)) {
      result = Redo::Kept;
    } else if (CopyOver(text, fd, textSize)) {
      result = Redo::Done;
    }
  }
  if (fd >= 0) ::close(fd);
  ::close(text);
  return result;
}

// The note name in folder, its lock taken, or -1 when it is gone, not the user's own regular file,
// or held by a running editor.
int TakeNote(int folder, const std::string& folderPath, const std::string& name) {
  StateCheck check;
  const int fd = OpenOwnFile(folder, folderPath, name, O_RDWR, check).Release();
  if (fd < 0) return -1;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || !StillNamed(fd, folder, name)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

std::string TextNameOf(const std::string& noteName) {
  return noteName.substr(0, noteName.size() - kNoteEnd.size()) + std::string(kTextEnd);
}

// The names of the notes in the saves folder open as folder, in name order.
std::vector<std::string> NoteNames(int folder) {
  std::vector<std::string> notes;
  for (std::string& name : FolderNames(folder)) {
    if (name.size() > kNoteEnd.size() && name.ends_with(kNoteEnd)) notes.push_back(std::move(name));
  }
  std::sort(notes.begin(), notes.end());
  return notes;
}

// Whether temp is a name a save gives a new file beside target (".<name>.kestal-" and 12 hex
// digits): a note is not let remove any other file.
bool IsTempOf(const std::string& temp, const std::string& target) {
  const std::size_t slash = target.rfind('/');
  if (slash == std::string::npos) return false;
  const std::string prefix = (slash == 0 ? "/" : target.substr(0, slash)) + "/." +
                             target.substr(slash + 1, 200) + ".kestal-";
  return temp.size() == prefix.size() + 12 && temp.starts_with(prefix) &&
         temp.find_first_not_of("0123456789abcdef", prefix.size()) == std::string::npos;
}

// Settles the save of one note no running editor holds; a note still held is left alone.
// Only a regular file of the user's own, in a folder that passed the same checks, is a note.
void Settle(int folder, const std::string& folderPath, const std::string& name,
            std::vector<RepairedSave>& done) {
  const int fd = TakeNote(folder, folderPath, name);
  if (fd < 0) return;
  const std::string textName = TextNameOf(name);
  const std::vector<std::string> fields = Fields(ReadAll(fd));
  const bool ours = !fields.empty() && fields[0] == kMagic;
  if (ours && fields.size() == 4 && fields[1] == "temp") {
    if (IsTempOf(fields[2], fields[3]) && ::unlink(fields[2].c_str()) == 0) {
      done.push_back({fields[3], false, {}});
    }
  } else if (ours && fields.size() == 5 && fields[1] == "place") {
    done.push_back({fields[4], false, {}});
  } else if (ours && (fields.size() == 6 || fields.size() == 10) && fields[1] == "place") {
    Noted noted{fields[2], fields[3], fields[4], fields[5], {}, {}, {}, {}};
    if (fields.size() == 10) {
      noted.oldSize = fields[6];
      noted.modified = fields[7];
      noted.changed = fields[8];
      noted.hashes = fields[9];
    }
    switch (WriteOver(folder, folderPath, textName, noted)) {
      case Redo::Done:
        done.push_back({noted.target, true, {}});
        break;
      case Redo::Kept:
        // The text stays, note and all, until it is brought back.
        done.push_back({noted.target, false, folderPath + "/" + textName});
        ::close(fd);
        return;
      case Redo::Impossible:
        break;
      case Redo::Later:
        ::close(fd);
        return;
    }
  }
  RemoveOwnFile(folder, textName);
  ::unlinkat(folder, name.c_str(), 0);
  ::close(fd);
}

}  // namespace

SaveNote::~SaveNote() {
  if (fd_ >= 0) ::close(fd_);
}

std::string SaveNote::NameOf(std::string_view end) const {
  return id_ + std::string(end);
}

bool SaveNote::Create(const std::string& content, bool durable) {
  StateFolder saves = OpenStateFolder("saves", true);
  noFolder_ = !saves.fd;
  if (noFolder_) return false;
  folder_ = std::move(saves.fd);
  for (int attempt = 0; attempt < 100; ++attempt) {
    id_ = NewId();
    const std::string name = NameOf(kNoteEnd);
    const int fd = ::openat(folder_.Get(), name.c_str(),
                            O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return false;
    // Between the open and the lock a start may take the empty note for an abandoned one.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || !StillNamed(fd, folder_.Get(), name)) {
      ::close(fd);
      continue;
    }
    fd_ = fd;
    if (!WriteAt(fd_, content, 0) || (durable && ::fsync(fd_) != 0)) {
      Remove();
      return false;
    }
    if (durable) SyncFolder(folder_.Get());
    return true;
  }
  return false;
}

// Nothing is synced here: the note outlives a killed process, though not surely a power loss.
bool SaveNote::BeginReplacement(const std::string& temp, const std::string& target) {
  return Create(Field(kMagic) + Field("temp") + Field(temp) + Field(target), false);
}

int SaveNote::BeginInPlace(const std::string& target, dev_t device, ino_t inode) {
  const std::string content = Field(kMagic) + Field("place") + Field(std::to_string(device)) +
                              Field(std::to_string(inode)) + Field(target);
  if (!Create(content, true)) return -1;
  const int text = ::openat(folder_.Get(), NameOf(kTextEnd).c_str(),
                            O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
  hasText_ = text >= 0;
  if (text < 0) Remove();
  return text;
}

bool SaveNote::MarkComplete(std::uint64_t size, int target) {
  struct stat st {};
  struct stat old {};
  if (fd_ < 0 || ::fstat(fd_, &st) != 0 || ::fstat(target, &old) != 0) return false;
  const std::string fields = Field(std::to_string(size)) + Field(std::to_string(old.st_size)) +
                             Field(Times(old.st_mtim)) + Field(Times(old.st_ctim)) +
                             Field(BlockHashes(target, static_cast<std::uint64_t>(old.st_size)));
  if (!WriteAt(fd_, fields, st.st_size) || ::fsync(fd_) != 0) return false;
  complete_ = true;
  return true;
}

void SaveNote::Remove() {
  if (fd_ < 0) return;
  if (hasText_) ::unlinkat(folder_.Get(), NameOf(kTextEnd).c_str(), 0);
  ::unlinkat(folder_.Get(), NameOf(kNoteEnd).c_str(), 0);
  // A note of a save in place that came back after a power loss would write over later saves.
  if (hasText_) SyncFolder(folder_.Get());
  ::close(fd_);
  fd_ = -1;
  hasText_ = complete_ = false;
}

bool CopyOver(int from, int to, std::uint64_t size) {
  std::string chunk(static_cast<std::size_t>(std::min<std::uint64_t>(size, kCopyChunk)), '\0');
  for (std::uint64_t done = 0; done < size;) {
    const ssize_t n =
        ::pread(from, chunk.data(),
                static_cast<std::size_t>(std::min<std::uint64_t>(size - done, chunk.size())),
                static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0 || !WriteAt(to, std::string_view(chunk.data(), static_cast<std::size_t>(n)),
                           static_cast<off_t>(done))) {
      return false;
    }
    done += static_cast<std::uint64_t>(n);
  }
  return ::ftruncate(to, static_cast<off_t>(size)) == 0 && ::fsync(to) == 0;
}

std::vector<RepairedSave> RepairUnfinishedSaves() {
  std::vector<RepairedSave> done;
  const StateFolder folder = OpenStateFolder("saves", false);
  if (!folder.fd) return done;
  for (const std::string& name : NoteNames(folder.fd.Get())) {
    Settle(folder.fd.Get(), folder.path, name, done);
  }
  return done;
}

void DropKeptText(const RepairedSave& save) {
  const std::size_t slash = save.keptText.rfind('/');
  if (slash == std::string::npos || !save.keptText.ends_with(kTextEnd)) return;
  const StateFolder folder = OpenStateFolder("saves", false);
  if (!folder.fd || save.keptText.compare(0, slash, folder.path) != 0 ||
      folder.path.size() != slash) {
    return;
  }
  const std::string textName = save.keptText.substr(slash + 1);
  const std::string note =
      textName.substr(0, textName.size() - kTextEnd.size()) + std::string(kNoteEnd);
  const int fd = TakeNote(folder.fd.Get(), folder.path, note);
  if (fd < 0) return;
  RemoveOwnFile(folder.fd.Get(), textName);
  ::unlinkat(folder.fd.Get(), note.c_str(), 0);
  SyncFolder(folder.fd.Get());
  ::close(fd);
}

void EndEarlierSaves(const std::string& target, dev_t device, ino_t inode) {
  const StateFolder folder = OpenStateFolder("saves", false);
  if (!folder.fd) return;
  bool ended = false;
  for (const std::string& name : NoteNames(folder.fd.Get())) {
    const int fd = TakeNote(folder.fd.Get(), folder.path, name);
    if (fd < 0) continue;
    const std::vector<std::string> fields = Fields(ReadAll(fd));
    const bool ours = !fields.empty() && fields[0] == kMagic;
    const bool replacement = ours && fields.size() == 4 && fields[1] == "temp";
    const bool inPlace = ours && fields.size() >= 5 && fields[1] == "place";
    const bool same =
        (replacement && fields[3] == target) ||
        (inPlace && (fields[4] == target || (inode != 0 && fields[2] == std::to_string(device) &&
                                             fields[3] == std::to_string(inode))));
    if (same) {
      if (replacement && IsTempOf(fields[2], fields[3])) ::unlink(fields[2].c_str());
      RemoveOwnFile(folder.fd.Get(), TextNameOf(name));
      ::unlinkat(folder.fd.Get(), name.c_str(), 0);
      ended = true;
    }
    ::close(fd);
  }
  // A note that came back after a power loss would write its older text over this one.
  if (ended) SyncFolder(folder.fd.Get());
}

std::vector<StateCheck> RefusedSaveNotes(const StateFolder& saves) {
  std::vector<StateCheck> refused;
  if (!saves.fd) return refused;
  for (const std::string& name : NoteNames(saves.fd.Get())) {
    StateCheck check;
    if (!OpenOwnFile(saves.fd.Get(), saves.path, name, O_RDONLY, check)) refused.push_back(check);
  }
  return refused;
}

}  // namespace kestal
