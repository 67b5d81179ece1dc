// The document store behind the text control: byte lines kept as slices of the loaded file and of
// an append-only buffer of entered bytes, positions counting a line break as two, and undo. Beside
// the bytes, a line that was never edited costs only its start in the file's line marks.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/document/text_snapshot.h"
#include "core/document/text_store_runs.h"
#include "core/line_list.h"
#include "core/text_file.h"

namespace kestal {

// Text with its breaks: one piece per line and a break between neighbours (at least one piece).
using TextPieces = std::vector<std::string>;

// What one change did: pieces [first, first + removed) of the old text became
// [first, first + inserted) of the new one; in positions, removedLength characters at pos became
// insertedLength characters. map is set when the change was a byte map of whole pieces (removed
// == inserted): what it did is that map, so that a record of it need not copy the bytes.
struct TextChange {
  LineIndex first = 0;
  LineIndex removed = 0;
  LineIndex inserted = 0;
  TextPos pos = 0;
  TextPos removedLength = 0;
  TextPos insertedLength = 0;
  const ByteMap* map = nullptr;
  // The inserted pieces hold no CR or LF byte: the text was cut at every one (a file read in).
  bool cutAtBreaks = false;
};

// A range of positions.
struct TextRange {
  TextPos pos = 0;
  TextPos length = 0;
};

class TextStoreObserver {
 public:
  virtual ~TextStoreObserver() = default;
  // replaced: the text about to be replaced.
  virtual void BeforeChange(TextRange replaced) = 0;
  virtual void AfterChange(const TextChange& change) = 0;
};

class TextStore final : public LineList {
 public:
  TextStore();
  TextStore(const TextStore&) = delete;
  TextStore& operator=(const TextStore&) = delete;
  ~TextStore() override;

  LineIndex Count() const override;
  std::string Get(LineIndex i) const override;
  void Put(LineIndex i, std::string_view s) override;
  void Add(std::string_view s) override;
  using LineList::LoadFromFile;
  using LineList::SaveToFile;
  void LoadFromFile(const std::string& path, const std::string& shownName) override;
  void SaveToFile(const std::string& path, const std::string& shownName) const override;
  TextPos LineOffset(LineIndex i) const override;
  std::string_view View(LineIndex i, std::string& scratch) const override;
  LineRun ViewRun(LineIndex i, LineRunScratch& scratch) const override;
  void MapBytes(LineIndex first, LineIndex last, const ByteMap& map) override;
  void Splice(LineIndex i, std::size_t at, std::size_t count, std::string_view bytes) override;

  // Replaces the whole text by an already split one (a fresh document: the undo history is gone);
  // cutAtBreaks: text was cut at every CR and LF byte.
  void Reset(SplitText text, bool cutAtBreaks = false);

  // Pieces, the uncounted empty last one included: Count() or Count() + 1.
  LineIndex PieceCount() const { return pieces_; }
  TextPos PieceLength(LineIndex i) const;
  // The whole text, every break counted as two.
  TextPos Length() const { return length_; }
  // The piece holding pos (0 <= pos <= Length()); a position inside a break belongs to the line
  // before it.
  LineIndex LineOfPos(TextPos pos) const;
  // Calls fn(TextPos bytes) with the bytes (breaks left out) of each group of group pieces from
  // first on, up to end (the last group may be shorter): a walk over the runs, not a look-up per
  // group.
  template <typename Fn>
  void ForEachPieceGroup(LineIndex first, LineIndex end, LineIndex group, Fn&& fn) const;
  // Appends bytes [from, from + count) of piece i to out, clamped to the piece.
  void ReadPiece(LineIndex i, TextPos from, TextPos count, std::string& out) const;
  // Calls fn(std::string_view) for the slices holding bytes [from, from + count) of piece i.
  template <typename Fn>
  void ForEachSlice(LineIndex i, TextPos from, TextPos count, Fn&& fn) const;

  TextPieces Extract(TextPos pos, TextPos length) const;
  // What Extract returns, as a snapshot that shares this store's buffers: it costs a few words per
  // run or slice of the range. A range of at most copied bytes is copied instead, so that a small
  // snapshot keeps no large buffer alive.
  static constexpr std::uint64_t kSnapshotCopiedBytes = std::uint64_t{1} << 20;
  TextSnapshot Snapshot(TextPos pos, TextPos length,
                        std::uint64_t copied = kSnapshotCopiedBytes) const;
  // What Extract returns, handed out as it is read: bytes(std::string_view) for the bytes of each
  // piece in turn and brk() for each break between them.
  template <typename Bytes, typename Break>
  void ForEachInRange(TextPos pos, TextPos length, Bytes&& bytes, Break&& brk) const;
  // Replaces length characters at pos by text; a range edge inside a break widens to take it whole.
  void Replace(TextPos pos, TextPos length, const TextPieces& text);
  // The same for a text already cut at its breaks (what a paste brings).
  void ReplaceSplit(TextPos pos, TextPos length, const SplitText& text);
  // The same for a snapshot: what it holds of this store's own buffers is not copied, the text
  // refers to it where it lies (so a byte may stand in more than one line).
  void ReplaceSnapshot(TextPos pos, TextPos length, const TextSnapshot& text);

  // Every change joins the open undo group; this ends it, so that the next change starts a new one.
  void CloseUndoGroup() { groupOpen_ = false; }
  bool CanUndo() const { return !undo_.empty(); }
  // Undoes the last group and returns the text it put back (an empty range where it only removed).
  TextRange Undo();

  bool Modified() const { return modified_; }
  void SetModified(bool modified) { modified_ = modified; }

  void SetObserver(TextStoreObserver* observer) { observer_ = observer; }

  // Runs the long parts of some commands, given about how many bytes they move (by default at
  // once): the file reading of LoadFromFile, which touches no store, the file writing of
  // SaveToFile, which only reads this one, the byte pass of MapBytes and of its Undo, which
  // rewrites the bytes of the lines in place and nothing else, and the copying of what a
  // replacement brings into the buffer of entered bytes, which may move that buffer. A runner may
  // keep other things going meanwhile as long as nothing changes this store, or reads its bytes
  // while they are rewritten or moved, until the work is done.
  using WorkRunner = std::function<void(std::uint64_t bytes, const std::function<void()>& work)>;
  void SetWorkRunner(WorkRunner run) {
    runWork_ = [this, run = std::move(run)](std::uint64_t bytes,
                                            const std::function<void()>& work) {
      const BusyScope busy(*this);
      run(bytes, work);
    };
  }

  // True while work reads or rewrites the text (the runner's work, and whatever a BusyScope
  // covers): no change may reach the store then. A debug build stops on one; otherwise it is
  // refused and does nothing, so callers hold their changes back until the work is done.
  bool Busy() const { return busy_ > 0; }
  // Keeps the store busy while it lives: for work that reads the text on another thread.
  class BusyScope {
   public:
    explicit BusyScope(const TextStore& store) : store_(store) { ++store_.busy_; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
    ~BusyScope() { --store_.busy_; }

   private:
    const TextStore& store_;
  };

  // Runs work that reads the whole text (and changes nothing) as the runner runs long work.
  void RunReading(const std::function<void()>& work) const {
    runWork_(static_cast<std::uint64_t>(length_), work);
  }

  // What is wrong inside: runs that should have been joined, sums that are not the runs' own,
  // edited lines held twice or by nothing and not free, slices outside their buffer. Empty when
  // all is well. It costs a pass over every run and edited line.
  std::string CheckInvariants() const;

 private:
  // A piece: whole piece k (bytes [Starts(k)[0], Starts(k)[1]) of base_ for the loaded pieces,
  // k < loadedPieces_, and of added_ for the lines a multi-line edit or a byte map brought), or
  // kEdited | slot in edited_.
  using Entry = std::uint64_t;
  static constexpr Entry kEdited = Entry{1} << 63;

  // Pieces [first, first + count) of the whole pieces, which follow each other in one buffer, or
  // one edited line (count 1). The text is a sequence of runs, so an unedited stretch of lines
  // costs one run however many lines it holds.
  using Run = PieceRun;
  struct Slice {
    std::uint64_t offset;
    std::uint64_t length;
    bool added;  // in added_, otherwise in base_
  };
  struct EditedLine {
    std::vector<Slice> slices;
    std::uint64_t length = 0;
  };
  // Pieces [first, first + newCount) replaced old, which now belong to this record; or, for a
  // byte map that can be reversed, pieces [first, first + newCount) mapped by unmap.
  struct UndoStep {
    LineIndex first = 0;
    std::vector<Run> old;
    LineIndex oldCount = 0;
    LineIndex newCount = 0;
    TextRange oldRange;
    TextPos newLength = 0;
    bool mapped = false;
    ByteMap unmap{};
  };
  using UndoGroup = std::vector<UndoStep>;

  // Whether a change is turned away because the store is busy; the one check every public change
  // makes first.
  bool RefusesChange() const;
  std::string_view SliceView(const Slice& s) const {
    return std::string_view((s.added ? *added_ : *base_).data() + s.offset, s.length);
  }
  // The starts of whole piece e and of those after it in its buffer.
  const std::uint64_t* Starts(Entry e) const {
    return e < loadedPieces_ ? baseStarts_->data() + e : addedStarts_->data() + (e - loadedPieces_);
  }
  const char* WholeBytes(Entry e) const { return (e < loadedPieces_ ? *base_ : *added_).data(); }
  std::uint64_t EntryLength(Entry e) const;
  TextPos RunLength(const Run& run) const;
  RunSums SumsOf(const Run& run) const {
    return {static_cast<LineIndex>(run.count), RunLength(run) + 2};
  }
  // The pieces and length again from the runs' sums.
  void Sync();
  Entry EntryOf(LineIndex i) const;
  // A piece, where it starts and what it is: found with one look-up.
  struct Place {
    LineIndex line;
    TextPos offset;
    Entry entry;
    StoreRuns::Found run;
  };
  Place PlaceOfLine(LineIndex i) const;
  Place PlaceOfPos(TextPos pos) const;
  // Calls fn(Entry) for pieces [first, last) in order, a run at a time.
  template <typename Fn>
  void ForEachEntry(LineIndex first, LineIndex last, Fn&& fn) const;
  // What a replacement of a range takes away: the pieces holding its two ends and the bytes of
  // each that stay (those before the start, those from the end on), the range widened to whole
  // breaks.
  struct Cut {
    Place p0;
    TextPos c0;
    Place p1;
    TextPos c1;
    TextRange range;
  };
  Cut CutOf(TextPos pos, TextPos length) const;
  // The cut's pieces become fresh, pieces pieces taking insertedLength positions, in one undo step.
  void Complete(const Cut& cut, std::size_t pieces, TextPos insertedLength,
                const std::vector<Run>& fresh);
  template <typename Piece>
  // pieces pieces of insertedBytes bytes in all (breaks left out); piece(k) gives piece k.
  void ReplaceWith(TextPos pos, TextPos length, std::size_t pieces, std::uint64_t insertedBytes,
                   Piece&& piece);
  // Where a snapshot's part lies in this store's own buffers: a slice for bytes, the entry of the
  // first piece for whole pieces; not own for a part to copy.
  struct SnapshotPart {
    bool own = false;
    Slice slice{};
    Entry entry = 0;
  };
  SnapshotPart PlaceOfPart(const TextSnapshot::Part& part) const;
  // The runs that the cut's kept bytes and text between them become, found[k] being where part k
  // lies. What text holds in this store's own buffers is referred to where it lies; the rest is
  // copied into added_, which has room for it.
  std::vector<Run> LayDown(const Cut& cut, const TextSnapshot& text,
                           const std::vector<SnapshotPart>& found);
  // Appends pieces to added_ as whole pieces of one new run.
  template <typename Piece>
  Run AddWhole(std::size_t count, Piece&& piece);
  // fn(const Slice&) for each part of the count bytes of entry e from byte from on, in order.
  template <typename Fn>
  void ForEachSliceOf(Entry e, std::uint64_t from, std::uint64_t count, Fn&& fn) const;
  void AppendSlices(Entry e, std::uint64_t from, std::uint64_t count,
                    std::vector<Slice>& out) const;
  Entry NewEdited(std::vector<Slice> slices);
  void Free(const Run& run);
  void FreeAll(const std::vector<Run>& runs);
  // The runs of pieces [from, to) of runs, appended to out (edge runs cut to fit).
  static void CutRuns(const std::vector<Run>& runs, LineIndex from, LineIndex to,
                      std::vector<Run>& out);
  static void PushRun(std::vector<Run>& runs, Run run, std::uint64_t loadedPieces);
  void ClearUndo();
  std::string CheckEdited() const;
  void Record(UndoStep step);
  void Notify(const TextChange& change);
  // run, when given, is the run holding piece first.
  void ReplacePieces(LineIndex first, LineIndex count, const std::vector<Run>& fresh,
                     const TextChange& change, UndoStep* step,
                     const StoreRuns::Found* run = nullptr);
  void MapInPlace(LineIndex first, LineIndex last, const ByteMap& map);
  // The bytes a map in place of length bytes moves: with the copies of the shared buffers.
  std::uint64_t InPlaceBytes(std::uint64_t length) const;
  // The bytes that adding bytes and whole pieces to the entered bytes moves: with the move of a
  // buffer that has no room left for them (shared or not, it is copied whole), so that a single key
  // after a large paste runs as long work when that copy is what it costs.
  std::uint64_t RoomBytes(std::uint64_t bytes, std::uint64_t pieces) const;
  static TextRange Union(TextRange restored, bool first, const UndoStep& step);

  // Shared with the snapshots taken of the text; see Room and Own.
  std::shared_ptr<std::string> base_ = std::make_shared<std::string>();
  std::shared_ptr<std::vector<std::uint64_t>> baseStarts_ =
      std::make_shared<std::vector<std::uint64_t>>(2, 0);
  std::uint64_t loadedPieces_ = 1;
  std::shared_ptr<std::string> added_ = std::make_shared<std::string>();
  std::shared_ptr<std::vector<std::uint64_t>> addedStarts_ =
      std::make_shared<std::vector<std::uint64_t>>();
  StoreRuns runs_;
  // Room a replacement reuses for the runs it lays down again.
  std::vector<Run> middle_;
  std::vector<RunSums> middleSums_;
  LineIndex pieces_ = 1;
  // Whether a byte of the buffers may stand in more than one line (text or undo history).
  bool sharesBytes_ = false;
  std::vector<EditedLine> edited_;
  std::vector<std::uint64_t> freeSlots_;
  TextPos length_ = 0;
  std::vector<UndoGroup> undo_;
  bool groupOpen_ = false;
  bool modified_ = false;
  TextStoreObserver* observer_ = nullptr;
  mutable int busy_ = 0;
  WorkRunner runWork_ = [this](std::uint64_t, const std::function<void()>& work) {
    const BusyScope busy(*this);
    work();
  };
};

template <typename Fn>
void TextStore::ForEachSliceOf(Entry e, std::uint64_t from, std::uint64_t count, Fn&& fn) const {
  if (!(e & kEdited)) {
    const std::uint64_t* starts = Starts(e);
    const std::uint64_t length = starts[1] - starts[0];
    if (from < length && count > 0) {
      fn(Slice{starts[0] + from, std::min(length - from, count), e >= loadedPieces_});
    }
    return;
  }
  for (const Slice& s : edited_[e & ~kEdited].slices) {
    if (count == 0) break;
    if (from >= s.length) {
      from -= s.length;
      continue;
    }
    const std::uint64_t n = std::min(s.length - from, count);
    fn(Slice{s.offset + from, n, s.added});
    count -= n;
    from = 0;
  }
}

template <typename Fn>
void TextStore::ForEachEntry(LineIndex first, LineIndex last, Fn&& fn) const {
  if (first >= last) return;
  runs_.ForEachFrom(runs_.OfPiece(first), [&](const Run& run, RunSums before) {
    if (before.pieces >= last) return false;
    const LineIndex begin = std::max(first, before.pieces) - before.pieces;
    const LineIndex end =
        std::min(last, before.pieces + static_cast<LineIndex>(run.count)) - before.pieces;
    for (LineIndex k = begin; k < end; ++k) fn(run.first + static_cast<Entry>(k));
    return true;
  });
}

template <typename Fn>
void TextStore::ForEachPieceGroup(LineIndex first, LineIndex end, LineIndex group, Fn&& fn) const {
  first = std::max<LineIndex>(first, 0);
  end = std::min(end, PieceCount());
  if (first >= end || group <= 0) return;
  TextPos bytes = 0;
  LineIndex left = group;
  runs_.ForEachFrom(runs_.OfPiece(first), [&](const Run& run, RunSums before) {
    if (before.pieces >= end) return false;
    if (run.first & kEdited) {
      bytes += static_cast<TextPos>(edited_[run.first & ~kEdited].length);
      if (--left == 0) {
        fn(bytes);
        bytes = 0;
        left = group;
      }
      return true;
    }
    const std::uint64_t* starts = Starts(run.first);
    auto k = static_cast<std::size_t>(std::max(first, before.pieces) - before.pieces);
    const auto stop = static_cast<std::size_t>(
        std::min(end, before.pieces + static_cast<LineIndex>(run.count)) - before.pieces);
    while (k < stop) {
      const std::size_t n = std::min(static_cast<std::size_t>(left), stop - k);
      bytes += static_cast<TextPos>(starts[k + n] - starts[k]);
      k += n;
      left -= static_cast<LineIndex>(n);
      if (left == 0) {
        fn(bytes);
        bytes = 0;
        left = group;
      }
    }
    return true;
  });
  if (left < group) fn(bytes);
}

template <typename Fn>
void TextStore::ForEachSlice(LineIndex i, TextPos from, TextPos count, Fn&& fn) const {
  if (i < 0 || i >= PieceCount() || count <= 0 || from < 0) return;
  ForEachSliceOf(EntryOf(i), static_cast<std::uint64_t>(from), static_cast<std::uint64_t>(count),
                 [&](const Slice& s) { fn(SliceView(s)); });
}

template <typename Bytes, typename Break>
void TextStore::ForEachInRange(TextPos pos, TextPos length, Bytes&& bytes, Break&& brk) const {
  pos = std::clamp<TextPos>(pos, 0, length_);
  const TextPos end = std::clamp<TextPos>(pos + std::max<TextPos>(length, 0), pos, length_);
  const LineIndex l0 = LineOfPos(pos);
  const LineIndex l1 = LineOfPos(end);
  TextPos from = std::min(pos - LineOffset(l0), PieceLength(l0));
  const TextPos to = end - LineOffset(l1);
  LineIndex i = l0;
  ForEachEntry(l0, l1 + 1, [&](Entry e) {
    const auto pieceLength = static_cast<TextPos>(EntryLength(e));
    if (i > l0) brk();
    const bool last = i == l1;
    const TextPos stop = last ? std::min(to, pieceLength) : pieceLength;
    if (stop > from) {
      ForEachSliceOf(e, static_cast<std::uint64_t>(from), static_cast<std::uint64_t>(stop - from),
                     [&](const Slice& s) { bytes(SliceView(s)); });
    }
    // A range that ends inside the break after its last piece takes the break whole.
    if (last && to > pieceLength) brk();
    from = 0;
    ++i;
  });
}

}  // namespace kestal
