// A document's unsaved changes as a journal: a header naming the document and its base (the file
// it was loaded from or saved to, or an empty text), then records of the changes since, which give
// the text back when replayed over that base. Records hold the bytes a change brought and a byte
// map's table, never the whole text, so they cost what the changes cost.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/document/text_store.h"
#include "core/journal_sink.h"

namespace kestal {

// What a file was when it became a document's base; any difference means it is another text.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint64_t size = 0;
  std::int64_t mtimeNs = 0;
  bool operator==(const FileIdentity&) const = default;
};

// The identity of the file at path, or nothing when it is not a regular file.
std::optional<FileIdentity> IdentifyFile(const std::string& path);

struct JournalHeader {
  enum class Base : std::uint8_t { Empty, File, Snapshot };
  std::string name;  // the document's caption
  bool hasFile = false;
  Base base = Base::Empty;
  FileIdentity file;  // of the file named by name, for Base::File
};

// Framed records: each is written whole or recognised as torn.
std::string EncodeHeader(const JournalHeader& header);
// The whole text of store, for a journal whose base is a snapshot (the record after the header).
std::string EncodeSnapshot(const TextStore& store);
// The same record put into out as it is read from the store's own buffers; the store must not
// change meanwhile.
void WriteSnapshot(const TextStore& store, JournalSink& out);

// Watches a store and keeps the records of its changes until they are taken.
class ChangeJournal final : public TextStoreObserver {
 public:
  explicit ChangeJournal(const TextStore& store) : store_(store) {}

  void BeforeChange(TextRange) override {}
  void AfterChange(const TextChange& change) override;

  // The text is now the base: what was recorded is dropped. A text that may hold line break bytes
  // inside a line (an encoder's output) is not what its file reads back as, so it needs a snapshot.
  // A byte map (Encode, Decode and their Undo) always needs one, and drops what came before.
  void Rebase();
  // The journal on disk already holds the text as it stands (a journal taken over after a restart).
  void Adopt();
  // The next write must start the journal with a snapshot of the whole text: the text was
  // replaced whole (a file loaded into the store), or its base cannot be read back.
  bool NeedsSnapshot() const { return needsSnapshot_; }
  void RequireSnapshot() { needsSnapshot_ = true; }
  // Records since the last take; a snapshot, when needed, holds them all, so they are dropped then.
  std::string TakeRecords();
  void SnapshotTaken();
  bool HasRecords() const { return !records_.empty(); }

 private:
  const TextStore& store_;
  std::string records_;
  bool needsSnapshot_ = false;
  // Whether a line may hold a CR or LF byte: a byte map or an inserted piece may put one there.
  bool breakBytes_ = false;
};

// A journal read back: the header and the records that follow it whole, each framed with its
// length and a CRC-32C; the reading stops at the first frame that is cut short or damaged.
struct ReadJournalResult {
  JournalHeader header;
  std::vector<std::string_view> records;
  std::vector<std::size_t> recordAt;  // where each record's frame begins
  std::size_t wholeBytes = 0;         // the length of the whole records, header included
};
// A record's payload (its kind, then its fields) in its frame, as the journal holds it.
std::string FrameRecord(std::string_view payload);
// Nothing when bytes do not begin with a whole header of this version.
std::optional<ReadJournalResult> ReadJournal(std::string_view bytes);
// Whether bytes begin as a journal of another version of the editor does.
bool IsOtherVersionsJournal(std::string_view start);

// A journal file read for bringing back.
struct LoadedJournal {
  enum class Status {
    Whole,         // every byte is in a whole record
    Damaged,       // bytes holds the whole records before damagedAt (none before a whole header)
    OtherVersion,  // written in another version's format: not read
    Unreadable,    // the system refused (error)
  };
  Status status = Status::Whole;
  std::string bytes;  // the whole records, header first, as ReadJournal reads them
  std::uint64_t damagedAt = 0;
  std::uint64_t fileBytes = 0;
  int error = 0;
};
// Reads the journal file fd at the disk's speed: each frame's length is checked against the
// file's size, and a hole inside a frame ends it, so a huge or sparse file costs a few reads.
LoadedJournal LoadJournal(int fd);

// Replays one record over store (which holds the text the record was made on).
void ReplayRecord(std::string_view record, TextStore& store);

}  // namespace kestal
