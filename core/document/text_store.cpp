/*
 * Keeps a document as a sequence of runs over two byte buffers, one loaded and one appended to, so
 * that a change lays down new runs and leaves the rest of the text where it is. A look-up goes
 * from a line or position to its run by the run sums, then to the bytes by line marks or slices.
 * Changes are turned away while the store is busy, and long passes go through the work runner,
 * which makes it busy. ReplacePieces swaps the runs, renews the totals and then tells the
 * observer; what was replaced can pass to an undo step.
 */
#include "core/document/text_store.h"

#include <cassert>
#include <filesystem>
#include <utility>

#include "core/document/text_store_buffers.h"

namespace kestal {

using store_buffers::Own;
using store_buffers::Room;

namespace {

// Past this many slices a line is copied into one, so that edits stay cheap to locate. A long
// line may hold more, one per 8 KiB: copied after every few scattered edits, a 10 MiB line would
// grow the append buffer by its whole length each time.
constexpr std::size_t kMinSlices = 32;
constexpr std::size_t kMaxSlices = 2048;
constexpr std::uint64_t kBytesPerSlice = 8192;

}  // namespace

TextStore::TextStore() {
  // Even an empty text has one piece. Its sums are one piece and two positions, from which Sync
  // gets a length of 0.
  runs_.Assign(Run{0, 1}, SumsOf(Run{0, 1}));
  Sync();
}

TextStore::~TextStore() = default;

bool TextStore::RefusesChange() const {
  assert(busy_ == 0 && "a change reached a text store that work is reading or rewriting");
  return busy_ > 0;
}

LineIndex TextStore::Count() const {
  // An empty last piece only says that the text ends in a break. Pieces "a" and "" count as one
  // line, "a" and "b" as two, and an empty text as none.
  const LineIndex pieces = PieceCount();
  return PieceLength(pieces - 1) == 0 ? pieces - 1 : pieces;
}

std::uint64_t TextStore::EntryLength(Entry e) const {
  if (e & kEdited) return edited_[e & ~kEdited].length;
  const std::uint64_t* starts = Starts(e);
  return starts[1] - starts[0];
}

TextPos TextStore::RunLength(const Run& run) const {
  if (run.first & kEdited) return static_cast<TextPos>(edited_[run.first & ~kEdited].length);
  const std::uint64_t* starts = Starts(run.first);
  // Only the breaks between the run's own pieces are counted: pieces of 5, 0 and 7 bytes take 12 +
  // 2 * 2 = 16 positions. SumsOf adds the break that follows the run.
  return static_cast<TextPos>(starts[run.count] - starts[0] + 2 * (run.count - 1));
}

void TextStore::Sync() {
  pieces_ = runs_.Total().pieces;
  // Every run's sum includes a break after it, but none follows the last piece, so its two
  // positions come off again.
  length_ = runs_.Total().pos - 2;
}

TextStore::Entry TextStore::EntryOf(LineIndex i) const {
  const StoreRuns::Found found = runs_.OfPiece(i);
  const Run& run = runs_.Run(found.at);
  if (run.first & kEdited) return run.first;
  // Whole pieces in a run are numbered in sequence, so the distance from the run's first piece is
  // enough. An edited run has one piece and was returned above.
  return run.first + static_cast<Entry>(i - found.before.pieces);
}

TextPos TextStore::PieceLength(LineIndex i) const {
  return static_cast<TextPos>(EntryLength(EntryOf(i)));
}

std::string TextStore::Get(LineIndex i) const {
  std::string line;
  if (i >= 0 && i < Count()) ReadPiece(i, 0, PieceLength(i), line);
  return line;
}

std::string_view TextStore::View(LineIndex i, std::string& scratch) const {
  if (i < 0 || i >= Count()) return {};
  const Entry e = EntryOf(i);
  if (!(e & kEdited)) {
    const std::uint64_t* starts = Starts(e);
    return std::string_view(WholeBytes(e) + starts[0], starts[1] - starts[0]);
  }
  const EditedLine& line = edited_[e & ~kEdited];
  // A line in one slice is returned where it lies, leaving scratch untouched. Such a view points
  // into the store's buffers, so it must not be kept across a change to the store.
  if (line.slices.size() == 1) return SliceView(line.slices.front());
  scratch.clear();
  ReadPiece(i, 0, PieceLength(i), scratch);
  return scratch;
}

// The lines of the run holding line i, from i on: one binary search per run, not per line.
LineRun TextStore::ViewRun(LineIndex i, LineRunScratch& scratch) const {
  if (i < 0 || i >= Count()) return LineRun{i, 0, {}, nullptr};
  const StoreRuns::Found found = runs_.OfPiece(i);
  const Run& run = runs_.Run(found.at);
  if (run.first & kEdited) return LineRun::ForOne(i, View(i, scratch.bytes), scratch);
  const auto k = static_cast<std::uint64_t>(i - found.before.pieces);
  const std::uint64_t* starts = Starts(run.first) + k;
  // The uncounted empty last piece may close the run; it is no line.
  const auto count = std::min<LineIndex>(static_cast<LineIndex>(run.count - k), Count() - i);
  const auto n = static_cast<std::size_t>(starts[count] - starts[0]);
  // The lines stand back to back in this view without breaks. The starts handed out with it count
  // from the beginning of the buffer, so line j of the run begins at starts[j] - starts[0] within
  // the view.
  return LineRun{i, count, std::string_view(WholeBytes(run.first) + starts[0], n), starts};
}

void TextStore::ReadPiece(LineIndex i, TextPos from, TextPos count, std::string& out) const {
  ForEachSlice(i, from, count, [&out](std::string_view s) { out.append(s); });
}

void TextStore::Put(LineIndex i, std::string_view s) {
  if (RefusesChange()) return;
  // Line Count() may be written only when the uncounted empty last piece exists. After a text that
  // ends without a break there is no such piece, and the second test turns the call away.
  if (i < 0 || i > Count() || i >= PieceCount()) return;
  Replace(LineOffset(i), PieceLength(i), TextPieces{std::string(s)});
}

// Only the spliced bytes are copied: the rest of the line stays as slices of what it was.
void TextStore::Splice(LineIndex i, std::size_t at, std::size_t count, std::string_view bytes) {
  if (RefusesChange()) return;
  if (i < 0 || i > Count() || i >= PieceCount()) return;
  const auto length = static_cast<std::size_t>(PieceLength(i));
  // The start is clamped before the count: these are unsigned, and length - at would wrap to a
  // huge number if at still lay past the end.
  at = std::min(at, length);
  count = std::min(count, length - at);
  Replace(LineOffset(i) + static_cast<TextPos>(at), static_cast<TextPos>(count),
          TextPieces{std::string(bytes)});
}

void TextStore::Add(std::string_view s) {
  if (RefusesChange()) return;
  // An empty last piece takes the new line and a fresh empty piece follows it, so "a", "" plus "b"
  // gives "a", "b", "". Otherwise a break comes first, and "a" plus "b" gives "a", "b" with no
  // break at the end.
  if (PieceLength(PieceCount() - 1) == 0) {
    Replace(length_, 0, TextPieces{std::string(s), std::string()});
  } else {
    Replace(length_, 0, TextPieces{std::string(), std::string(s)});
  }
}

void TextStore::LoadFromFile(const std::string& path, const std::string& shownName) {
  if (RefusesChange()) return;
  std::error_code unknown;
  const std::uintmax_t size = std::filesystem::file_size(path, unknown);
  SplitText text;
  // The file is read into a local text, so an exception from the reading leaves the document as it
  // was. Reset has to wait until the work is over, since it refuses while the store is busy. A
  // size that cannot be found is announced to the runner as 0.
  runWork_(unknown ? 0 : size, [&] { text = ReadTextFile(path, shownName, ReadRoom::None); });
  Reset(std::move(text), true);
}

void TextStore::SaveToFile(const std::string& path, const std::string& shownName) const {
  runWork_(static_cast<std::uint64_t>(length_), [&] {
    TextFileWriter out(path, shownName);
    bool first = true;
    runs_.ForEachFrom({runs_.Begin(), {}}, [&](const Run& run, RunSums) {
      // Breaks between runs are written here, before each run but the first, so the file gets no
      // extra one at its end.
      if (!first) out.WriteBreak();
      first = false;
      if (run.first & kEdited) {
        for (const Slice& s : edited_[run.first & ~kEdited].slices) out.Write(SliceView(s));
      } else {
        out.WritePieces(WholeBytes(run.first), Starts(run.first), run.count);
      }
      return true;
    });
    // Reached only after every run has been written; an exception on the way skips the commit.
    out.Commit();
  });
}

void TextStore::Reset(SplitText text, bool cutAtBreaks) {
  if (RefusesChange()) return;
  if (observer_) observer_->BeforeChange({0, length_});
  // The old piece count and length are noted now, because both are gone once the new runs are
  // assigned.
  const TextChange change{0, PieceCount(), 0, 0, length_, 0};
  ClearUndo();
  edited_.clear();
  freeSlots_.clear();
  // Fresh buffers replace the old ones instead of clearing them, as snapshots may still share
  // those and must keep their bytes.
  added_ = MakeBuffer<std::string>();
  addedStarts_ = MakeBuffer<std::vector<std::uint64_t>>();
  base_ = MakeBuffer<std::string>(std::move(text.bytes));
  baseStarts_ = MakeBuffer<std::vector<std::uint64_t>>(std::move(text.starts));
  // A piece needs a start and an end mark. A text that brings fewer than two marks becomes one
  // empty piece, both marks standing at the end of its bytes.
  if (baseStarts_->size() < 2) baseStarts_->assign(2, base_->size());
  // Entries below this number mean base_, those from it on mean added_. It must be set before
  // SumsOf runs, which finds the line marks through it.
  loadedPieces_ = baseStarts_->size() - 1;
  runs_.Assign(Run{0, loadedPieces_}, SumsOf(Run{0, loadedPieces_}));
  Sync();
  sharesBytes_ = false;
  groupOpen_ = false;
  modified_ = true;
  TextChange done = change;
  done.inserted = PieceCount();
  done.insertedLength = length_;
  done.cutAtBreaks = cutAtBreaks;
  Notify(done);
}

TextStore::Place TextStore::PlaceOfLine(LineIndex i) const {
  const StoreRuns::Found found = runs_.OfPiece(i);
  const Run& run = runs_.Run(found.at);
  if (run.first & kEdited) return {found.before.pieces, found.before.pos, run.first, found};
  const std::uint64_t* starts = Starts(run.first);
  const LineIndex k = i - found.before.pieces;
  // The breaks before piece k within the run add two each. In a run at position 10 whose first
  // pieces have 5 and 3 bytes, piece 2 starts at 10 + 8 + 4 = 22.
  return {i, found.before.pos + static_cast<TextPos>(starts[k] - starts[0]) + 2 * k,
          run.first + static_cast<Entry>(k), found};
}

TextStore::Place TextStore::PlaceOfPos(TextPos pos) const {
  const StoreRuns::Found found = runs_.OfPos(pos);
  const Run& run = runs_.Run(found.at);
  if (run.first & kEdited) return {found.before.pieces, found.before.pos, run.first, found};
  // The last piece of the run that starts at or before pos.
  const std::uint64_t* starts = Starts(run.first);
  const TextPos within = pos - found.before.pos;
  std::uint64_t lo = 0;
  std::uint64_t hi = run.count;
  // Piece lo starts at or before the position and hi lies beyond it, until they are neighbours.
  // With pieces of 3 and 4 bytes starting at 0 and 5, position 4 is inside the break and so stays
  // with piece 0.
  while (hi - lo > 1) {
    const std::uint64_t mid = lo + (hi - lo) / 2;
    if (static_cast<TextPos>(starts[mid] - starts[0] + 2 * mid) <= within) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  const auto k = static_cast<LineIndex>(lo);
  return {found.before.pieces + k,
          found.before.pos + static_cast<TextPos>(starts[lo] - starts[0]) + 2 * k, run.first + lo,
          found};
}

TextPos TextStore::LineOffset(LineIndex i) const {
  i = std::clamp<LineIndex>(i, 0, Count());
  // Without an empty last piece, Count() names a line that does not exist yet. It would start
  // after one more break, hence two past the length.
  if (i >= pieces_) return length_ + 2;
  return PlaceOfLine(i).offset;
}

LineIndex TextStore::LineOfPos(TextPos pos) const {
  return PlaceOfPos(std::clamp<TextPos>(pos, 0, length_)).line;
}

void TextStore::AppendSlices(Entry e, std::uint64_t from, std::uint64_t count,
                             std::vector<Slice>& out) const {
  ForEachSliceOf(e, from, count, [&out](const Slice& s) { out.push_back(s); });
}

TextStore::Entry TextStore::NewEdited(std::vector<Slice> slices) {
  EditedLine line;
  for (const Slice& s : slices) line.length += s.length;
  // The limit grows with the line: 32 slices up to 256 KiB, 1280 for 10 MiB (10485760 / 8192), and
  // 2048 from 16 MiB on.
  const std::size_t most =
      std::clamp<std::size_t>(line.length / kBytesPerSlice, kMinSlices, kMaxSlices);
  if (slices.size() > most) {
    const std::uint64_t offset = added_->size();
    // Slices may lie in added_ itself. Room is made before the loop, because growing during an
    // append could move the bytes that the view being appended points to.
    Room(added_, added_->size() + line.length);
    for (const Slice& s : slices) {
      const std::string_view bytes = SliceView(s);
      added_->append(bytes.data(), bytes.size());
    }
    slices.assign(1, Slice{offset, line.length, true});
  }
  line.slices = std::move(slices);
  std::uint64_t slot;
  if (freeSlots_.empty()) {
    slot = edited_.size();
    edited_.push_back(std::move(line));
  } else {
    // A freed slot is used again before the table grows, so a slot number must not be held
    // anywhere once its line has been freed.
    slot = freeSlots_.back();
    freeSlots_.pop_back();
    edited_[slot] = std::move(line);
  }
  return kEdited | slot;
}

void TextStore::Free(const Run& run) {
  // Only edited lines own a slot. The bytes of whole pieces, and those the slices pointed to, stay
  // in their buffers. Freeing a slot twice would let two later lines share it.
  if (!(run.first & kEdited)) return;
  const std::uint64_t slot = run.first & ~kEdited;
  edited_[slot] = EditedLine{};
  freeSlots_.push_back(slot);
}

void TextStore::FreeAll(const std::vector<Run>& runs) {
  for (const Run& run : runs) Free(run);
}

// Whole runs that continue each other become one; the first added piece never continues the last
// loaded one, as they lie in different buffers.
void TextStore::PushRun(std::vector<Run>& runs, Run run, std::uint64_t loadedPieces) {
  if (!runs.empty()) {
    Run& last = runs.back();
    // Runs {3, 2} and {5, 4} become {3, 6}, unless 5 is the first added piece. Edited runs stay
    // apart, since their numbers are slots and not places in a buffer.
    if (!(last.first & kEdited) && !(run.first & kEdited) && last.first + last.count == run.first &&
        run.first != loadedPieces) {
      last.count += run.count;
      return;
    }
  }
  runs.push_back(run);
}

void TextStore::CutRuns(const std::vector<Run>& runs, LineIndex from, LineIndex to,
                        std::vector<Run>& out) {
  LineIndex at = 0;
  for (const Run& run : runs) {
    if (at >= to) break;
    const auto count = static_cast<LineIndex>(run.count);
    const LineIndex begin = std::max(from, at) - at;
    const LineIndex end = std::min(to, at + count) - at;
    if (begin < end) {
      // An edited run holds one piece and is taken whole. Runs of 4 and 3 pieces cut to [2, 5)
      // give the last two pieces of the first and the first piece of the second.
      out.push_back(run.first & kEdited ? run
                                        : Run{run.first + static_cast<Entry>(begin),
                                              static_cast<std::uint64_t>(end - begin)});
    }
    at += count;
  }
}

void TextStore::Notify(const TextChange& change) {
  if (observer_) observer_->AfterChange(change);
}

TextPieces TextStore::Extract(TextPos pos, TextPos length) const {
  // Starting with one piece means an empty range gives one empty piece. Each break then opens the
  // next, so there is one piece more than there are breaks.
  TextPieces text(1);
  ForEachInRange(
      pos, length, [&text](std::string_view s) { text.back().append(s); },
      [&text] { text.emplace_back(); });
  return text;
}

// Exchanges pieces [first, first + count) for fresh, whose bytes must already be in the buffers.
// It collects the old runs, lays the neighbourhood down again with whatever the edge runs keep,
// and hands the old runs to step or frees them.
void TextStore::ReplacePieces(LineIndex first, LineIndex count, const std::vector<Run>& fresh,
                              const TextChange& change, UndoStep* step,
                              const StoreRuns::Found* run) {
  const LineIndex last = first + count;
  const StoreRuns::Found f0 = run ? *run : runs_.OfPiece(first);
  // The runs replaced, up to f1, the one holding the last piece.
  StoreRuns::Found f1 = f0;
  std::vector<Run> old;
  for (;;) {
    const Run& run = runs_.Run(f1.at);
    const LineIndex at = f1.before.pieces;
    const LineIndex begin = std::max(first, at) - at;
    const LineIndex end = std::min(last, at + static_cast<LineIndex>(run.count)) - at;
    // Edge runs are cut to the pieces really replaced, so that the undo step holds those and no
    // neighbours.
    old.push_back(run.first & kEdited ? run
                                      : Run{run.first + static_cast<Entry>(begin),
                                            static_cast<std::uint64_t>(end - begin)});
    if (at + static_cast<LineIndex>(run.count) >= last) break;
    f1.before += runs_.SumsOf(f1.at);
    f1.at = runs_.Next(f1.at);
  }
  // The runs from the one before the change to the one after it are laid down again, so that
  // what continues each other joins up.
  const StoreRuns::At lo = f0.at == runs_.Begin() ? f0.at : runs_.Prev(f0.at);
  const StoreRuns::At next = runs_.Next(f1.at);
  const StoreRuns::At hi = runs_.IsEnd(next) ? next : runs_.Next(next);
  // Sums add up as runs join (a run's position sum counts its break), so the neighbours' come
  // from the blocks rather than from the line starts.
  std::vector<Run>& middle = middle_;
  std::vector<RunSums>& sums = middleSums_;
  middle.clear();
  sums.clear();
  // Keeps sums in step with middle: when PushRun joins the run to the last one, the size stays the
  // same and its sums are added there; otherwise both lists grow by one.
  const auto push = [&](const Run& r, RunSums rs) {
    const std::size_t n = middle.size();
    PushRun(middle, r, loadedPieces_);
    if (middle.size() == n) {
      sums.back() += rs;
    } else {
      sums.push_back(rs);
    }
  };
  if (!(lo == f0.at)) push(runs_.Run(lo), runs_.SumsOf(lo));
  const Run& run0 = runs_.Run(f0.at);
  // A change within one run splits it. Replacing pieces 3 and 4 of run {0, 10} keeps {0, 3} here
  // and {5, 5} below, with the fresh runs between them.
  if (first > f0.before.pieces) {
    const Run cut{run0.first, static_cast<std::uint64_t>(first - f0.before.pieces)};
    push(cut, SumsOf(cut));
  }
  for (const Run& r : fresh) push(r, SumsOf(r));
  const Run& run1 = runs_.Run(f1.at);
  const LineIndex after1 = f1.before.pieces + static_cast<LineIndex>(run1.count);
  if (last < after1) {
    const LineIndex skip = last - f1.before.pieces;
    const Run cut{run1.first + static_cast<Entry>(skip), static_cast<std::uint64_t>(after1 - last)};
    push(cut, SumsOf(cut));
  }
  if (!runs_.IsEnd(next)) push(runs_.Run(next), runs_.SumsOf(next));
  runs_.Replace(lo, hi, middle, sums);
  Sync();
  modified_ = true;
  // With a step, the old edited lines live on in the undo history and their slots stay taken.
  // Without one nothing refers to them any more, and the slots are free for new lines.
  if (step) {
    step->old = std::move(old);
  } else {
    FreeAll(old);
  }
  // Told last, so that an observer reading the store finds the new runs and totals.
  Notify(change);
}

std::uint64_t TextStore::RoomBytes(std::uint64_t bytes, std::uint64_t pieces) const {
  std::uint64_t moved = bytes + pieces * sizeof(std::uint64_t);
  if (added_->capacity() < added_->size() + bytes) moved += added_->size();
  // n pieces need n + 1 marks, the last one closing the final piece. With no whole pieces the
  // marks are not touched, so they add nothing.
  if (pieces > 0 && addedStarts_->capacity() < addedStarts_->size() + pieces + 1) {
    moved += addedStarts_->size() * sizeof(std::uint64_t);
  }
  return moved;
}

std::uint64_t TextStore::InPlaceBytes(std::uint64_t length) const {
  // A use count above one means somebody else, such as a snapshot, still holds the buffer. Mapping
  // in place then costs a copy of all of it, not only the bytes of the mapped lines.
  if (base_.use_count() > 1) length += base_->size();
  if (added_.use_count() > 1) length += added_->size();
  return length;
}

void TextStore::MapInPlace(LineIndex first, LineIndex last, const ByteMap& map) {
  // Comes before any byte is rewritten: a snapshot may share these buffers and must keep seeing
  // the old bytes.
  Own(base_);
  Own(added_);
  if (first >= last) return;
  // The bytes the lines hold, each once: a paste of the store's own text refers to the bytes it
  // copied, so one byte may stand in several lines, and it is mapped only once.
  struct Span {
    bool added;
    std::uint64_t begin;
    std::uint64_t end;
    // Spans in base_ sort before those in added_, and by where they begin within each, which lets
    // one pass join all that overlap.
    bool operator<(const Span& o) const { return added != o.added ? o.added : begin < o.begin; }
  };
  std::vector<Span> spans;
  runs_.ForEachFrom(runs_.OfPiece(first), [&](const Run& run, RunSums before) {
    if (before.pieces >= last) return false;
    if (run.first & kEdited) {
      for (const Slice& s : edited_[run.first & ~kEdited].slices) {
        spans.push_back({s.added, s.offset, s.offset + s.length});
      }
      return true;
    }
    // The pieces of a run follow each other in one buffer: one span.
    const LineIndex at = before.pieces;
    const auto begin = static_cast<std::uint64_t>(std::max(first, at) - at);
    const auto end =
        static_cast<std::uint64_t>(std::min(last, at + static_cast<LineIndex>(run.count)) - at);
    const std::uint64_t* starts = Starts(run.first);
    spans.push_back({run.first >= loadedPieces_, starts[begin], starts[end]});
    return true;
  });
  std::sort(spans.begin(), spans.end());
  // A map that adds one constant (the encoder's) runs as a plain addition the compiler vectorises.
  bool isShift = true;
  // The sum wraps at 256, so a map with map[0] = 3 counts as a shift only if map[255] is 2.
  for (int b = 0; b < 256; ++b) isShift = isShift && map[b] == ((b + map[0]) & 0xFF);
  const auto apply = [&](const Span& span) {
    auto* const p =
        reinterpret_cast<unsigned char*>((span.added ? *added_ : *base_).data() + span.begin);
    const std::uint64_t n = span.end - span.begin;
    if (isShift) {
      const unsigned char delta = map[0];
      for (std::uint64_t k = 0; k < n; ++k) p[k] = static_cast<unsigned char>(p[k] + delta);
    } else {
      for (std::uint64_t k = 0; k < n; ++k) p[k] = map[p[k]];
    }
  };
  // Starts as an empty span, which apply passes over without touching a byte. Spans [10, 20) and
  // [15, 30) of one buffer are joined to [10, 30); mapped one by one, bytes 15 to 19 would be
  // changed twice.
  Span joined{false, 0, 0};
  for (const Span& span : spans) {
    if (span.added == joined.added && span.begin <= joined.end) {
      joined.end = std::max(joined.end, span.end);
      continue;
    }
    apply(joined);
    joined = span;
  }
  // The loop applies a span only when the next one does not join it, so the last is still waiting.
  apply(joined);
}

void TextStore::MapBytes(LineIndex first, LineIndex last, const ByteMap& map) {
  if (RefusesChange()) return;
  first = std::max<LineIndex>(first, 0);
  last = std::min(last, Count());
  if (first >= last) return;
  ByteMap unmap{};
  std::array<bool, 256> hit{};
  bool reversible = true;
  for (std::size_t b = 0; b < 256; ++b) {
    // The map can be undone only if no two bytes lead to the same one. If both 'A' and 'a' become
    // 'a', the old byte cannot be told from the new, and unmap is then left unused.
    reversible = reversible && !hit[map[b]];
    hit[map[b]] = true;
    unmap[map[b]] = static_cast<unsigned char>(b);
  }
  const TextPos pos = LineOffset(first);
  // Breaks between the lines count, the one after the last line does not: lines of 3 and 4 bytes
  // give 3 + 2 + 4 = 9.
  const TextPos length = LineOffset(last - 1) + PieceLength(last - 1) - pos;
  // The change carries the address of the caller's map, so an observer that needs the table later
  // has to copy it. Both lengths are equal, as a map swaps bytes one for one.
  const TextChange change{first, last - first, last - first, pos, length, length, &map};
  // In place, a map would also reach the lines outside the range that share bytes with those
  // inside it (a paste of the store's own text shares them).
  if (!reversible || (sharesBytes_ && (first > 0 || last < Count()))) {
    // Every line gets mapped copies of its bytes as whole pieces; the old lines stay with the
    // undo step. The buffer grows first, so that the lines read from it stay where they are.
    if (observer_) observer_->BeforeChange({pos, length});
    std::vector<Run> fresh;
    const auto lines = static_cast<std::uint64_t>(last - first);
    // The length includes two for each break, though no break is stored, so the estimate and the
    // room made are slightly more than the copies need.
    runWork_(RoomBytes(static_cast<std::uint64_t>(length), lines), [&] {
      Room(added_, added_->size() + static_cast<std::size_t>(length));
      LineIndex line = first;
      fresh.push_back(AddWhole(static_cast<std::size_t>(lines), [&](std::size_t) {
        const std::size_t from = added_->size();
        const LineIndex i = line++;
        ReadPiece(i, 0, PieceLength(i), *added_);
        // Only the bytes just appended are mapped. Those before from may belong to other lines or
        // to the undo history.
        for (std::size_t k = from; k < added_->size(); ++k) {
          (*added_)[k] = static_cast<char>(map[static_cast<unsigned char>((*added_)[k])]);
        }
      }));
    });
    UndoStep step;
    step.first = first;
    step.oldCount = last - first;
    step.newCount = last - first;
    step.oldRange = {pos, length};
    step.newLength = length;
    ReplacePieces(first, last - first, fresh, change, &step);
    // Recorded after ReplacePieces, which has by then moved the old runs into the step.
    Record(std::move(step));
    return;
  }
  if (observer_) observer_->BeforeChange({pos, length});
  runWork_(InPlaceBytes(static_cast<std::uint64_t>(length)), [&] { MapInPlace(first, last, map); });
  // The runs and their sums still hold, because no line changed its length or place; only the
  // bytes differ, so nothing is laid down again.
  modified_ = true;
  UndoStep step;
  step.first = first;
  step.newCount = last - first;
  step.oldRange = {pos, length};
  step.newLength = length;
  step.oldCount = last - first;
  // The step keeps the reverse table in place of old runs, so undoing it means mapping the same
  // lines once more.
  step.mapped = true;
  step.unmap = unmap;
  Record(std::move(step));
  Notify(change);
}

}  // namespace kestal
