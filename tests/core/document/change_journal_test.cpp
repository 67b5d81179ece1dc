// The change journal: its records, replayed over the base, give the text back exactly, through
// random edits, undo, byte maps and loads, and a torn tail costs only the changes after it.
#include "core/document/change_journal.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <random>

#include "core/text_file.h"
#include "tests/support/temp_dir.h"

namespace kestal {
namespace {

TextPieces PiecesOf(const TextStore& store) {
  return store.Extract(0, store.Length());
}

// A journal as the editor keeps it on disk: a header, then whatever the journal hands out.
class JournalFile {
 public:
  void Start(ChangeJournal& journal, const TextStore& store, JournalHeader header) {
    if (journal.NeedsSnapshot()) header.base = JournalHeader::Base::Snapshot;
    bytes = EncodeHeader(header);
    if (journal.NeedsSnapshot()) {
      bytes += EncodeSnapshot(store);
      journal.SnapshotTaken();
    }
  }
  void Write(ChangeJournal& journal, const TextStore& store) {
    if (journal.NeedsSnapshot()) {
      JournalHeader header;
      Start(journal, store, header);
      return;
    }
    bytes += journal.TakeRecords();
  }
  std::string bytes;
};

// The text a journal gives back over its base.
TextPieces Replayed(std::string_view bytes, const std::string& baseFile = {}) {
  const auto journal = ReadJournal(bytes);
  EXPECT_TRUE(journal.has_value());
  if (!journal) return {};
  TextStore store;
  if (journal->header.base == JournalHeader::Base::File) store.LoadFromFile(baseFile);
  for (const std::string_view record : journal->records) ReplayRecord(record, store);
  return PiecesOf(store);
}

JournalHeader Untitled(const std::string& name) {
  JournalHeader header;
  header.name = name;
  return header;
}

// A store whose changes a journal follows, the journal's file begun for an untitled document.
struct Journaled {
  Journaled() {
    store.SetObserver(&journal);
    file.Start(journal, store, Untitled("No name"));
  }
  Journaled(const Journaled&) = delete;
  Journaled& operator=(const Journaled&) = delete;
  ~Journaled() { store.SetObserver(nullptr); }

  TextStore store;
  ChangeJournal journal{store};
  JournalFile file;
};

std::string RandomBytes(std::mt19937& random, int most) {
  // CR and LF bytes inside a piece too: the encoder puts them there.
  static constexpr char kBytes[] = {'a', 'b', ' ', '\r', '\n', '\0', '\x7f', '\xff'};
  std::string s(std::uniform_int_distribution<int>(0, most)(random), 'x');
  for (char& c : s) c = kBytes[std::uniform_int_distribution<int>(0, 7)(random)];
  return s;
}

ByteMap Shift(unsigned char by) {
  ByteMap map{};
  for (int b = 0; b < 256; ++b) map[b] = static_cast<unsigned char>(b + by);
  return map;
}

ByteMap Squash() {
  ByteMap map{};
  for (int b = 0; b < 256; ++b) map[b] = static_cast<unsigned char>(b & 0xF0);
  return map;
}

void RandomEdit(std::mt19937& random, TextStore& store) {
  const TextPos pos = std::uniform_int_distribution<TextPos>(0, store.Length())(random);
  const TextPos length = std::uniform_int_distribution<TextPos>(0, 12)(random);
  TextPieces text(std::uniform_int_distribution<int>(1, 3)(random));
  for (std::string& piece : text) piece = RandomBytes(random, 6);
  store.Replace(pos, length, text);
}

// One random command on the store: an edit, an undo or a byte map.
void RandomCommand(std::mt19937& random, TextStore& store) {
  const int what = std::uniform_int_distribution<int>(0, 9)(random);
  if (what == 0) {
    store.Undo();
    return;
  }
  if (what == 1) {
    const LineIndex first = std::uniform_int_distribution<LineIndex>(0, store.Count())(random);
    const auto map = std::uniform_int_distribution<int>(0, 3)(random) == 0
                         ? Squash()
                         : Shift(static_cast<unsigned char>(random()));
    store.MapBytes(first, store.Count(), map);
    store.CloseUndoGroup();
    return;
  }
  RandomEdit(random, store);
  if (what % 3 == 0) store.CloseUndoGroup();
}

TEST(ChangeJournal, ReplayGivesTheTextBackUnderRandomEditsUndoAndMaps) {
  for (const unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
    std::mt19937 random(seed);
    TextStore store;
    ChangeJournal journal(store);
    store.SetObserver(&journal);
    JournalFile file;
    file.Start(journal, store, Untitled("No name 2"));
    for (int step = 0; step < 400; ++step) {
      RandomCommand(random, store);
      if (step % 17 == 0) {
        file.Write(journal, store);
        ASSERT_EQ(Replayed(file.bytes), PiecesOf(store)) << "seed " << seed << " step " << step;
      }
    }
    file.Write(journal, store);
    EXPECT_EQ(Replayed(file.bytes), PiecesOf(store)) << "seed " << seed;
    store.SetObserver(nullptr);
  }
}

TEST(ChangeJournal, AFileBaseIsReadAgainAndTheChangesReplayedOverIt) {
  testing::TempDir dir;
  std::string content;
  for (int i = 0; i < 120000; ++i) content += "line " + std::to_string(i) + (i % 3 ? "\r\n" : "\n");
  const std::string path = dir.Write("base.txt", content);
  TextStore store;
  ChangeJournal journal(store);
  store.SetObserver(&journal);
  store.LoadFromFile(path);
  EXPECT_TRUE(journal.NeedsSnapshot()) << "a load replaces the whole text";
  store.SetModified(false);
  journal.Rebase();
  EXPECT_FALSE(journal.NeedsSnapshot()) << "a loaded text is what its file reads back as";

  JournalFile file;
  file.Start(journal, store,
             {.name = path,
              .hasFile = true,
              .base = JournalHeader::Base::File,
              .file = *IdentifyFile(path)});
  std::mt19937 random(9);
  for (int step = 0; step < 200; ++step) RandomEdit(random, store);
  file.Write(journal, store);
  EXPECT_LT(file.bytes.size(), content.size() / 20) << "records cost the changes, not the text";
  for (int step = 0; step < 100; ++step) RandomCommand(random, store);
  file.Write(journal, store);
  EXPECT_EQ(Replayed(file.bytes, path), PiecesOf(store));
  store.SetObserver(nullptr);
}

TEST(ChangeJournal, ASavedTextHoldingBreakBytesInALineStartsFromASnapshot) {
  testing::TempDir dir;
  TextStore store;
  ChangeJournal journal(store);
  store.SetObserver(&journal);
  store.Replace(0, 0, TextPieces{"plain", "te\rxt"});
  const std::string path = dir.File("saved.txt");
  store.SaveToFile(path);
  store.SetModified(false);
  journal.Rebase();
  ASSERT_TRUE(journal.NeedsSnapshot()) << "the file reads back as three lines, not two";
  store.Replace(store.Length(), 0, TextPieces{"!"});

  JournalFile file;
  file.Start(journal, store,
             {.name = path, .hasFile = true, .base = JournalHeader::Base::File, .file = {}});
  EXPECT_EQ(ReadJournal(file.bytes)->header.base, JournalHeader::Base::Snapshot);
  EXPECT_EQ(Replayed(file.bytes), (TextPieces{"plain", "te\rxt!"}));

  // Once that line is gone, the saved file is a base again.
  store.Replace(0, store.Length(), TextPieces{"a", "b"});
  store.SaveToFile(path);
  journal.Rebase();
  EXPECT_FALSE(journal.NeedsSnapshot());
  store.SetObserver(nullptr);
}

// Encode and Decode are byte maps: after one, and after its Undo, the journal holds the text as
// it now is and nothing that came before.
TEST(ChangeJournal, AByteMapLeavesOnlyTheWholeTextItMade) {
  Journaled journaled;
  auto& [store, journal, file] = journaled;
  store.Replace(0, 0, TextPieces{"TOPSECRET plaintext 4711", "second"});
  store.CloseUndoGroup();
  file.Write(journal, store);
  ASSERT_NE(file.bytes.find("TOPSECRET"), std::string::npos);
  const auto mapped = [&](const char* what) {
    EXPECT_TRUE(journal.NeedsSnapshot()) << what;
    file.Write(journal, store);
    EXPECT_EQ(ReadJournal(file.bytes)->header.base, JournalHeader::Base::Snapshot) << what;
    EXPECT_EQ(Replayed(file.bytes), PiecesOf(store)) << what;
  };
  store.MapBytes(0, store.Count(), Shift(3));
  store.CloseUndoGroup();
  mapped("after a map");
  EXPECT_EQ(file.bytes.find("TOPSECRET"), std::string::npos);
  store.Undo();
  mapped("after its undo");
  store.MapBytes(0, store.Count(), Squash());
  mapped("after a map that cannot be undone in place");
}

// A paste of a good part of the text is written whole from the store, never copied into a record.
TEST(ChangeJournal, ALargePasteIsTakenAsASnapshotNotCopiedIntoARecord) {
  Journaled journaled;
  auto& [store, journal, file] = journaled;
  store.Replace(0, 0, TextPieces{std::string(3 << 20, 'a'), "tail"});
  file.Write(journal, store);
  SplitText paste;
  paste.bytes.assign(2 << 20, 'p');
  paste.starts = {0, 1 << 20, paste.bytes.size()};
  store.ReplaceSplit(5, 0, paste);
  EXPECT_TRUE(journal.NeedsSnapshot());
  EXPECT_FALSE(journal.HasRecords());
  file.Write(journal, store);
  EXPECT_EQ(Replayed(file.bytes), PiecesOf(store));
}

// The snapshot written a piece at a time from the store's buffers is the one made in memory.
TEST(ChangeJournal, ASnapshotPutThroughASinkIsTheOneMadeInMemory) {
  TextStore store;
  SplitText text;
  text.bytes =
      "first line"
      "second"
      ""
      "fourth";
  text.starts = {0, 10, 16, 16, 22};
  store.Reset(std::move(text));
  std::mt19937 random(3);
  for (int step = 0; step < 50; ++step) RandomEdit(random, store);
  std::string put = "head";
  StringSink sink(put);
  WriteSnapshot(store, sink);
  EXPECT_EQ(put, "head" + EncodeSnapshot(store));
  JournalHeader header = Untitled("No name");
  header.base = JournalHeader::Base::Snapshot;
  EXPECT_EQ(Replayed(EncodeHeader(header) + put.substr(4)), PiecesOf(store));
}

TEST(ChangeJournal, ATornTailCostsOnlyTheRecordsAfterTheLastWholeOne) {
  Journaled journaled;
  auto& [store, journal, file] = journaled;
  std::vector<std::size_t> ends;
  std::vector<TextPieces> texts;
  std::mt19937 random(5);
  for (int step = 0; step < 30; ++step) {
    RandomEdit(random, store);
    file.Write(journal, store);
    ends.push_back(file.bytes.size());
    texts.push_back(PiecesOf(store));
  }
  for (std::size_t cut = ends.front(); cut < file.bytes.size(); cut += 7) {
    const std::string_view torn = std::string_view(file.bytes).substr(0, cut);
    std::size_t whole = 0;
    while (whole + 1 < ends.size() && ends[whole + 1] <= cut) ++whole;
    EXPECT_EQ(ReadJournal(torn)->wholeBytes, ends[whole]) << "cut at " << cut;
    EXPECT_EQ(Replayed(torn), texts[whole]) << "cut at " << cut;
  }
  std::string flipped = file.bytes;
  flipped[ends[3] + 20] ^= 1;
  EXPECT_EQ(ReadJournal(flipped)->wholeBytes, ends[3]) << "a damaged record ends the journal";
  EXPECT_FALSE(ReadJournal("not a journal").has_value());
}

// A journal file read for bringing back: whole, stopped at the first bad frame, or named as
// another version's, each length checked against the file before it is read.
TEST(ChangeJournal, AJournalFileIsReadUpToItsFirstBadFrame) {
  const testing::TempDir dir;
  Journaled journaled;
  auto& [store, journal, file] = journaled;
  store.Replace(0, 0, {"first"});
  file.Write(journal, store);
  const std::size_t firstEnd = file.bytes.size();
  store.Replace(5, 0, {" second"});
  file.Write(journal, store);
  store.SetObserver(nullptr);
  const auto load = [&dir](const std::string& bytes, off_t size = -1) {
    const std::string path = dir.Write("journal", bytes);
    if (size >= 0) {
      EXPECT_EQ(::truncate(path.c_str(), size), 0);
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    LoadedJournal loaded = LoadJournal(fd);
    ::close(fd);
    return loaded;
  };

  LoadedJournal whole = load(file.bytes);
  EXPECT_EQ(whole.status, LoadedJournal::Status::Whole);
  EXPECT_EQ(whole.bytes, file.bytes);

  std::string flipped = file.bytes;
  flipped[firstEnd + 3] ^= 1;  // the length of the second record
  LoadedJournal damaged = load(flipped);
  EXPECT_EQ(damaged.status, LoadedJournal::Status::Damaged);
  EXPECT_EQ(damaged.damagedAt, firstEnd);
  EXPECT_EQ(damaged.bytes, file.bytes.substr(0, firstEnd));

  // Two gigabytes of hole after the records: one frame of zeros is read, not the rest.
  LoadedJournal sparse = load(file.bytes, off_t{2} << 30);
  EXPECT_EQ(sparse.status, LoadedJournal::Status::Damaged);
  EXPECT_EQ(sparse.damagedAt, file.bytes.size());
  EXPECT_EQ(sparse.fileBytes, std::uint64_t{2} << 30);

  // A frame whose length runs into a hole is not read at all.
  std::string bigFrame = file.bytes.substr(0, firstEnd) + FrameRecord(std::string(1 << 20, 'x'));
  LoadedJournal holed =
      load(bigFrame.substr(0, firstEnd + 12), static_cast<off_t>(bigFrame.size()));
  EXPECT_EQ(holed.status, LoadedJournal::Status::Damaged);
  EXPECT_EQ(holed.damagedAt, firstEnd);

  EXPECT_EQ(load(std::string(4096, '\0')).status, LoadedJournal::Status::Damaged);
  EXPECT_EQ(load("").status, LoadedJournal::Status::Damaged);
  std::string otherVersion = file.bytes.substr(0, firstEnd);
  otherVersion[21] = 9;  // the header's version
  EXPECT_EQ(load(otherVersion).status, LoadedJournal::Status::OtherVersion);
}

TEST(ChangeJournal, ARecordThatDoesNotFitItsTextIsRefused) {
  TextStore store;
  store.Replace(0, 0, {"abc"});
  const auto u64 = [](std::uint64_t v) {
    std::string out;
    for (int k = 0; k < 8; ++k) out.push_back(static_cast<char>(v >> (8 * k)));
    return out;
  };
  for (const std::string& record :
       {"R" + u64(4) + u64(0) + u64(1) + u64(0), "R" + u64(1) + u64(~0ULL) + u64(1) + u64(0),
        "R" + u64(0) + u64(0) + u64(1ULL << 50), "M" + u64(0) + u64(~0ULL) + std::string(256, 'a'),
        std::string("Z"), std::string()}) {
    EXPECT_THROW(ReplayRecord(record, store), std::out_of_range);
    EXPECT_EQ(store.Extract(0, store.Length()), TextPieces{"abc"});
  }
}

}  // namespace
}  // namespace kestal
