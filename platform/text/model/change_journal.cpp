#include "platform/text/model/change_journal.h"

#include <sys/stat.h>

#include <cstring>
#include <stdexcept>

namespace kestal {
namespace {

// A change bringing more than this, and a good part of the text (all of it, or a quarter), is
// taken as a snapshot when it is next written, read where it lies, instead of being copied into a
// record at once: a file loaded into the store is usually its base right after, and a copy would
// hold the window and double the text in memory.
constexpr TextPos kCopiedWholeText = TextPos{1} << 20;
constexpr TextPos kSnapshotShare = 4;

constexpr std::uint64_t kMagic = 0x314c4e524a4b534bULL;  // "KSKJRNL1" read as little-endian

// The first byte of a payload. The values stand in written journals, so changing one makes those
// unreadable.
enum Kind : char { kHeader = 'H', kSnapshot = 'S', kReplace = 'R', kMap = 'M' };

constexpr std::uint64_t kChecksumStart = 0xcbf29ce484222325ULL;

// The sum of bytes following those that summed to hash.
std::uint64_t Checksum(std::string_view bytes, std::uint64_t hash = kChecksumStart) {
  for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
  return hash;
}

// Low byte first whatever the machine's order: 258 becomes 02 01 and six zero bytes.
void PutU64(std::string& out, std::uint64_t v) {
  for (int k = 0; k < 8; ++k) out.push_back(static_cast<char>(v >> (8 * k)));
}

void PutBytes(std::string& out, std::string_view bytes) {
  PutU64(out, bytes.size());
  out.append(bytes);
}

// A record: its payload's length and checksum, then the payload (its kind, then its fields).
class RecordWriter {
 public:
  RecordWriter(std::string& out, Kind kind) : out_(out), start_(out.size()) {
    PutU64(out_, 0);
    PutU64(out_, 0);
    out_.push_back(kind);
  }
  RecordWriter(const RecordWriter&) = delete;
  RecordWriter& operator=(const RecordWriter&) = delete;
  ~RecordWriter() {
    const std::string_view payload = std::string_view(out_).substr(start_ + 16);
    out_.replace(start_, 16, Frame(payload.size(), Checksum(payload)));
  }
  // What goes before a payload of that length and checksum.
  static std::string Frame(std::uint64_t length, std::uint64_t sum) {
    std::string frame;
    PutU64(frame, length);
    PutU64(frame, sum);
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
  // Count and lengths are written as 0 and patched once known. The pieces "ab" and "c" come out as
  // 2, 2, ab, 1, c; an empty range as one piece of length 0.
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
    // A piece takes at least 8 bytes for its length, so a count above the payload's size is damage
    // and is refused before any work.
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
    // Compared with what is left, since at_ + n could wrap round for a huge n.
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
    // The block ends the record, and so fills in its frame, before out is returned.
    RecordWriter record(out, kHeader);
    PutU64(out, kMagic);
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
  std::uint64_t sum = kChecksumStart;
  const auto put = [&](std::string_view bytes) {
    sum = Checksum(bytes, sum);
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
  out.Patch(frameAt, RecordWriter::Frame(length, sum));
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
  // Nothing is known of the adopted text, so the next Rebase has to search it.
  breakBytes_ = true;
}

// Hands the records over and keeps no copy: if they cannot be written, a snapshot is what still
// covers them.
std::string ChangeJournal::TakeRecords() {
  std::string taken;
  taken.swap(records_);
  return taken;
}

// Call this before the store changes again after EncodeSnapshot: a change recorded in between
// would be dropped though the snapshot lacks it.
void ChangeJournal::SnapshotTaken() {
  records_.clear();
  needsSnapshot_ = false;
}

std::optional<ReadJournalResult> ReadJournal(std::string_view bytes) {
  ReadJournalResult result;
  std::size_t at = 0;
  bool first = true;
  while (bytes.size() - at >= 16) {
    FieldReader frame(bytes.substr(at, 16));
    const std::uint64_t length = frame.U64();
    const std::uint64_t sum = frame.U64();
    // A frame with a length that is zero or too long, or with a wrong checksum, ends the reading.
    // What came before stays; nothing after it can be used, as later records build on it.
    if (length == 0 || length > bytes.size() - at - 16) break;
    const std::string_view payload = bytes.substr(at + 16, length);
    if (Checksum(payload) != sum) break;
    if (first) {
      try {
        FieldReader fields(payload);
        if (fields.Kind() != kHeader || fields.U64() != kMagic) return std::nullopt;
        result.header.name = std::string(fields.Counted());
        result.header.hasFile = fields.Kind() != 0;
        const char base = fields.Kind();
        if (base > static_cast<char>(JournalHeader::Base::Snapshot)) return std::nullopt;
        result.header.base = static_cast<JournalHeader::Base>(base);
        result.header.file.device = fields.U64();
        result.header.file.inode = fields.U64();
        result.header.file.size = fields.U64();
        result.header.file.mtimeNs = static_cast<std::int64_t>(fields.U64());
      } catch (const std::out_of_range&) {
        return std::nullopt;
      }
      first = false;
    } else {
      result.records.push_back(payload);
    }
    at += 16 + length;
    result.wholeBytes = at;
  }
  if (first) return std::nullopt;
  return result;
}

void ReplayRecord(std::string_view record, TextStore& store) {
  FieldReader fields(record);
  switch (fields.Kind()) {
    case kSnapshot:
      store.Reset(fields.Pieces());
      break;
    case kReplace: {
      const auto pos = static_cast<TextPos>(fields.U64());
      const auto removed = static_cast<TextPos>(fields.U64());
      store.ReplaceSplit(pos, removed, fields.Pieces());
      break;
    }
    case kMap: {
      const auto first = static_cast<LineIndex>(fields.U64());
      const auto count = static_cast<LineIndex>(fields.U64());
      ByteMap map{};
      // Bytes throws when fewer than 256 are left, before anything is copied or the store is
      // touched.
      std::memcpy(map.data(), fields.Bytes(map.size()).data(), map.size());
      store.MapBytes(first, first + count, map);
      break;
    }
    default:
      throw std::out_of_range("journal record");
  }
  store.CloseUndoGroup();
}

}  // namespace kestal
