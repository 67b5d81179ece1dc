#include "core/document/change_journal.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "core/crc32c.h"

namespace kestal {
namespace {

// A change bringing more than this, and a good part of the text (all of it, or a quarter), is
// taken as a snapshot when it is next written, read where it lies, instead of being copied into a
// record at once: a file loaded into the store is usually its base right after, and a copy would
// hold the window and double the text in memory.
constexpr TextPos kCopiedWholeText = TextPos{1} << 20;
constexpr TextPos kSnapshotShare = 4;

constexpr std::uint64_t kMagic = 0x314c4e524a4b534bULL;  // "KSKJRNL1" read as little-endian
// The layout of the frames and records; a journal of another is named, never read.
constexpr std::uint32_t kVersion = 2;
// A frame: the payload's length (8 bytes), the CRC-32C of payload and length (4), the payload.
constexpr std::size_t kFrameBytes = 12;
// Where the first version, framed with an 8-byte checksum, had its magic: after the frame and the
// header's kind.
constexpr std::size_t kFirstVersionMagicAt = 17;

enum Kind : char { kHeader = 'H', kSnapshot = 'S', kReplace = 'R', kMap = 'M' };

void PutU64(std::string& out, std::uint64_t v) {
  for (int k = 0; k < 8; ++k) out.push_back(static_cast<char>(v >> (8 * k)));
}

void PutU32(std::string& out, std::uint32_t v) {
  for (int k = 0; k < 4; ++k) out.push_back(static_cast<char>(v >> (8 * k)));
}

std::uint64_t GetU64(std::string_view bytes) {
  std::uint64_t v = 0;
  for (int k = 0; k < 8; ++k) v |= std::uint64_t{static_cast<unsigned char>(bytes[k])} << (8 * k);
  return v;
}

std::uint32_t GetU32(std::string_view bytes) {
  std::uint32_t v = 0;
  for (int k = 0; k < 4; ++k) v |= std::uint32_t{static_cast<unsigned char>(bytes[k])} << (8 * k);
  return v;
}

// The CRC a frame carries: of its payload, then of its length field (known only at the end when
// the payload is written as it is read).
std::uint32_t FrameCrc(std::string_view lengthField, std::string_view payload) {
  return Crc32c(lengthField, Crc32c(payload));
}

void PutBytes(std::string& out, std::string_view bytes) {
  PutU64(out, bytes.size());
  out.append(bytes);
}

// A record in its frame: the payload (its kind, then its fields) is framed once complete.
class RecordWriter {
 public:
  RecordWriter(std::string& out, Kind kind) : out_(out), start_(out.size()) {
    out_.append(kFrameBytes, '\0');
    out_.push_back(kind);
  }
  RecordWriter(const RecordWriter&) = delete;
  RecordWriter& operator=(const RecordWriter&) = delete;
  ~RecordWriter() {
    const std::string_view payload = std::string_view(out_).substr(start_ + kFrameBytes);
    std::string length;
    PutU64(length, payload.size());
    out_.replace(start_, kFrameBytes, Frame(payload.size(), FrameCrc(length, payload)));
  }
  // What goes before a payload of that length and CRC.
  static std::string Frame(std::uint64_t length, std::uint32_t crc) {
    std::string frame;
    PutU64(frame, length);
    PutU32(frame, crc);
    return frame;
  }

 private:
  std::string& out_;
  std::size_t start_;
};

bool HasBreakByte(std::string_view bytes) {
  return bytes.find_first_of("\r\n") != std::string_view::npos;
}

// Pieces of the text in [pos, pos + length): their count, then each one's length and bytes.
// Returns whether a piece holds a CR or LF byte.
bool PutRange(std::string& out, const TextStore& store, TextPos pos, TextPos length) {
  bool breakBytes = false;
  const std::size_t countAt = out.size();
  PutU64(out, 0);
  std::uint64_t count = 1;
  std::size_t lengthAt = out.size();
  PutU64(out, 0);
  const auto closePiece = [&] {
    const std::uint64_t n = out.size() - lengthAt - 8;
    for (int k = 0; k < 8; ++k) out[lengthAt + k] = static_cast<char>(n >> (8 * k));
  };
  store.ForEachInRange(
      pos, length,
      [&](std::string_view s) {
        breakBytes = breakBytes || HasBreakByte(s);
        out.append(s);
      },
      [&] {
        closePiece();
        ++count;
        lengthAt = out.size();
        PutU64(out, 0);
      });
  closePiece();
  for (int k = 0; k < 8; ++k) out[countAt + k] = static_cast<char>(count >> (8 * k));
  return breakBytes;
}

// Reads the fields of a payload; any read past its end throws.
class FieldReader {
 public:
  explicit FieldReader(std::string_view bytes) : bytes_(bytes) {}
  std::uint64_t U64() {
    Need(8);
    std::uint64_t v = 0;
    for (int k = 0; k < 8; ++k)
      v |= std::uint64_t{static_cast<unsigned char>(bytes_[at_ + k])} << (8 * k);
    at_ += 8;
    return v;
  }
  std::string_view Bytes(std::uint64_t n) {
    Need(n);
    const std::string_view s = bytes_.substr(at_, n);
    at_ += n;
    return s;
  }
  std::string_view Counted() { return Bytes(U64()); }
  char Kind() { return Bytes(1)[0]; }
  // Pieces as written by PutRange.
  SplitText Pieces() {
    const std::uint64_t count = U64();
    if (count == 0 || count > bytes_.size()) throw std::out_of_range("journal record");
    SplitText text;
    text.starts.assign(1, 0);
    for (std::uint64_t k = 0; k < count; ++k) {
      text.bytes.append(Counted());
      text.starts.push_back(text.bytes.size());
    }
    return text;
  }

 private:
  void Need(std::uint64_t n) const {
    if (n > bytes_.size() - at_) throw std::out_of_range("journal record");
  }
  std::string_view bytes_;
  std::size_t at_ = 0;
};

}  // namespace

std::optional<FileIdentity> IdentifyFile(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return FileIdentity{
      static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
      static_cast<std::uint64_t>(st.st_size),
      static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

std::string EncodeHeader(const JournalHeader& header) {
  std::string out;
  {
    RecordWriter record(out, kHeader);
    PutU64(out, kMagic);
    PutU32(out, kVersion);
    PutBytes(out, header.name);
    out.push_back(header.hasFile ? 1 : 0);
    out.push_back(static_cast<char>(header.base));
    PutU64(out, header.file.device);
    PutU64(out, header.file.inode);
    PutU64(out, header.file.size);
    PutU64(out, static_cast<std::uint64_t>(header.file.mtimeNs));
  }
  return out;
}

void WriteSnapshot(const TextStore& store, JournalSink& out) {
  const std::uint64_t frameAt = out.Offset();
  out.Put(RecordWriter::Frame(0, 0));
  std::uint64_t length = 0;
  std::uint32_t crc = 0;
  const auto put = [&](std::string_view bytes) {
    crc = Crc32c(bytes, crc);
    length += bytes.size();
    out.Put(bytes);
  };
  std::string field;
  const auto putU64 = [&](std::uint64_t v) {
    field.clear();
    PutU64(field, v);
    put(field);
  };
  const char kind = kSnapshot;
  put(std::string_view(&kind, 1));
  // As PutRange lays them out, each piece's length before its bytes.
  putU64(static_cast<std::uint64_t>(store.PieceCount()));
  std::vector<std::string_view> piece;
  std::uint64_t pieceLength = 0;
  const auto endPiece = [&] {
    putU64(pieceLength);
    for (const std::string_view s : piece) put(s);
    piece.clear();
    pieceLength = 0;
  };
  store.ForEachInRange(
      0, store.Length(),
      [&](std::string_view s) {
        piece.push_back(s);
        pieceLength += s.size();
      },
      endPiece);
  endPiece();
  std::string lengthField;
  PutU64(lengthField, length);
  out.Patch(frameAt, RecordWriter::Frame(length, Crc32c(lengthField, crc)));
}

std::string EncodeSnapshot(const TextStore& store) {
  std::string out;
  out.reserve(static_cast<std::size_t>(store.Length()) +
              8 * static_cast<std::size_t>(store.PieceCount()) + 64);
  StringSink sink(out);
  WriteSnapshot(store, sink);
  return out;
}

void ChangeJournal::AfterChange(const TextChange& change) {
  if (change.map) {
    for (int b = 0; b < 256; ++b) {
      const unsigned char to = (*change.map)[b];
      breakBytes_ = breakBytes_ || ((to == '\r' || to == '\n') && to != b);
    }
    // A byte map is an encoder's or a decoder's pass: what the journal held before it must not
    // stay on disk beside the text it became.
    records_.clear();
    needsSnapshot_ = true;
    return;
  }
  const bool whole = change.pos == 0 && change.insertedLength == store_.Length();
  if (change.insertedLength > kCopiedWholeText &&
      (whole || change.insertedLength * kSnapshotShare > store_.Length())) {
    records_.clear();
    needsSnapshot_ = true;
    breakBytes_ = whole ? !change.cutAtBreaks : true;
    return;
  }
  if (needsSnapshot_) {
    // No record is kept, but whether a line may now hold a break byte still counts.
    if (change.insertedLength > kCopiedWholeText) {
      breakBytes_ = true;
    } else if (!breakBytes_) {
      store_.ForEachInRange(
          change.pos, change.insertedLength,
          [this](std::string_view s) { breakBytes_ = breakBytes_ || HasBreakByte(s); }, [] {});
    }
    return;
  }
  RecordWriter record(records_, kReplace);
  PutU64(records_, static_cast<std::uint64_t>(change.pos));
  PutU64(records_, static_cast<std::uint64_t>(change.removedLength));
  const bool breaks = PutRange(records_, store_, change.pos, change.insertedLength);
  breakBytes_ = breaks || (breakBytes_ && !whole);
}

void ChangeJournal::Rebase() {
  records_.clear();
  // Looking through the whole text for such a byte would cost a pass over it at every load and
  // save; a text that may hold one is written whole instead, once it changes again.
  needsSnapshot_ = breakBytes_;
}

void ChangeJournal::Adopt() {
  records_.clear();
  needsSnapshot_ = false;
  breakBytes_ = true;
}

std::string ChangeJournal::TakeRecords() {
  std::string taken;
  taken.swap(records_);
  return taken;
}

void ChangeJournal::SnapshotTaken() {
  records_.clear();
  needsSnapshot_ = false;
}

namespace {

// The length of the whole frame at the start of bytes, or 0 when it is cut short or damaged.
std::size_t WholeFrame(std::string_view bytes) {
  if (bytes.size() < kFrameBytes) return 0;
  const std::uint64_t length = GetU64(bytes);
  if (length == 0 || length > bytes.size() - kFrameBytes) return 0;
  const std::string_view payload = bytes.substr(kFrameBytes, length);
  if (FrameCrc(bytes.substr(0, 8), payload) != GetU32(bytes.substr(8))) return 0;
  return kFrameBytes + static_cast<std::size_t>(length);
}

// The header's payload read into result; false when it is not a journal's.
bool ReadHeader(std::string_view payload, JournalHeader& header, bool& otherVersion) {
  try {
    FieldReader fields(payload);
    if (fields.Kind() != kHeader || fields.U64() != kMagic) return false;
    const std::uint32_t version = GetU32(fields.Bytes(4));
    if (version != kVersion) {
      otherVersion = true;
      return false;
    }
    header.name = std::string(fields.Counted());
    header.hasFile = fields.Kind() != 0;
    const char base = fields.Kind();
    if (base < 0 || base > static_cast<char>(JournalHeader::Base::Snapshot)) return false;
    header.base = static_cast<JournalHeader::Base>(base);
    header.file.device = fields.U64();
    header.file.inode = fields.U64();
    header.file.size = fields.U64();
    header.file.mtimeNs = static_cast<std::int64_t>(fields.U64());
  } catch (const std::out_of_range&) {
    return false;
  }
  return true;
}

// Whether bytes, whose frames are checked already, begin with this version's header.
bool StartsWithHeader(std::string_view bytes) {
  JournalHeader header;
  bool otherVersion = false;
  return ReadHeader(bytes.substr(kFrameBytes, GetU64(bytes)), header, otherVersion);
}

}  // namespace

std::string FrameRecord(std::string_view payload) {
  std::string out;
  PutU64(out, payload.size());
  PutU32(out, FrameCrc(out, payload));
  out.append(payload);
  return out;
}

bool IsOtherVersionsJournal(std::string_view start) {
  if (start.size() >= kFrameBytes + 13 && start[kFrameBytes] == kHeader &&
      GetU64(start.substr(kFrameBytes + 1)) == kMagic) {
    return GetU32(start.substr(kFrameBytes + 9)) != kVersion;
  }
  return start.size() >= kFirstVersionMagicAt + 8 && start[kFirstVersionMagicAt - 1] == kHeader &&
         GetU64(start.substr(kFirstVersionMagicAt)) == kMagic;
}

std::optional<ReadJournalResult> ReadJournal(std::string_view bytes) {
  ReadJournalResult result;
  const std::size_t header = WholeFrame(bytes);
  bool otherVersion = false;
  if (header == 0 ||
      !ReadHeader(bytes.substr(kFrameBytes, header - kFrameBytes), result.header, otherVersion)) {
    return std::nullopt;
  }
  std::size_t at = header;
  while (const std::size_t frame = WholeFrame(bytes.substr(at))) {
    result.records.push_back(bytes.substr(at + kFrameBytes, frame - kFrameBytes));
    result.recordAt.push_back(at);
    at += frame;
  }
  result.wholeBytes = at;
  return result;
}

LoadedJournal LoadJournal(int fd) {
  LoadedJournal loaded;
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    loaded.status = LoadedJournal::Status::Unreadable;
    loaded.error = errno;
    return loaded;
  }
  loaded.fileBytes = static_cast<std::uint64_t>(st.st_size);
  const auto readAt = [&](std::size_t at, std::size_t n) {
    const std::size_t old = loaded.bytes.size();
    loaded.bytes.resize(old + n);
    std::size_t got = 0;
    while (got < n) {
      const ssize_t r =
          ::pread(fd, loaded.bytes.data() + old + got, n - got, static_cast<off_t>(at + got));
      if (r < 0 && errno == EINTR) continue;
      if (r <= 0) {
        if (r < 0) loaded.error = errno;
        break;
      }
      got += static_cast<std::size_t>(r);
    }
    loaded.bytes.resize(old + got);
    return got == n;
  };
  // Frame by frame, each length checked against what the file holds before it is read: a length
  // past the end, or a hole (which the writer never leaves) inside a frame, ends the reading there.
  std::size_t at = 0;
  const std::uint64_t size = loaded.fileBytes;
  while (size - at >= kFrameBytes) {
    if (!readAt(at, kFrameBytes)) break;
    const std::uint64_t length = GetU64(std::string_view(loaded.bytes).substr(at));
    if (length == 0 || length > size - at - kFrameBytes) break;
    const off_t hole = ::lseek(fd, static_cast<off_t>(at), SEEK_HOLE);
    if (hole >= 0 && static_cast<std::uint64_t>(hole) < at + kFrameBytes + length) break;
    if (!readAt(at + kFrameBytes, static_cast<std::size_t>(length))) break;
    const std::string_view frame = std::string_view(loaded.bytes).substr(at);
    if (FrameCrc(frame.substr(0, 8), frame.substr(kFrameBytes)) != GetU32(frame.substr(8))) break;
    at += kFrameBytes + static_cast<std::size_t>(length);
  }
  if (loaded.error != 0 && at == 0) {
    loaded.status = LoadedJournal::Status::Unreadable;
    loaded.bytes.clear();
    return loaded;
  }
  loaded.bytes.resize(at);
  loaded.damagedAt = at;
  if (at == 0 || !StartsWithHeader(loaded.bytes)) {
    // The first version's frames differ, so its header is recognised by where its magic is.
    loaded.bytes.clear();
    readAt(0, static_cast<std::size_t>(std::min<std::uint64_t>(size, 64)));
    loaded.status = IsOtherVersionsJournal(loaded.bytes) ? LoadedJournal::Status::OtherVersion
                                                         : LoadedJournal::Status::Damaged;
    loaded.bytes.clear();
    loaded.damagedAt = 0;
  } else {
    loaded.status = at == size ? LoadedJournal::Status::Whole : LoadedJournal::Status::Damaged;
  }
  return loaded;
}

void ReplayRecord(std::string_view record, TextStore& store) {
  FieldReader fields(record);
  switch (fields.Kind()) {
    case kSnapshot:
      store.Reset(fields.Pieces());
      break;
    case kReplace: {
      // A record that does not fit the text it is replayed on is damaged, like a torn one.
      const std::uint64_t pos = fields.U64();
      const std::uint64_t removed = fields.U64();
      const auto length = static_cast<std::uint64_t>(store.Length());
      if (pos > length || removed > length - pos) throw std::out_of_range("journal record");
      store.ReplaceSplit(static_cast<TextPos>(pos), static_cast<TextPos>(removed), fields.Pieces());
      break;
    }
    case kMap: {
      const auto lines = static_cast<std::uint64_t>(store.PieceCount());
      const std::uint64_t first = fields.U64();
      const std::uint64_t count = fields.U64();
      if (first > lines || count > lines - first) throw std::out_of_range("journal record");
      ByteMap map{};
      std::memcpy(map.data(), fields.Bytes(map.size()).data(), map.size());
      store.MapBytes(static_cast<LineIndex>(first), static_cast<LineIndex>(first + count), map);
      break;
    }
    default:
      throw std::out_of_range("journal record");
  }
  store.CloseUndoGroup();
}

}  // namespace kestal
