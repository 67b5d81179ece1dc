/*
 * Ties the text store to the view: selection, clipboard, undo grouping, line measuring and
 * accessibility events. An edit goes through Edit to the store, which calls back through
 * StoreObserver: BeforeChange saves what is about to be lost, AfterChange updates geometry,
 * widths, caret and painting. Changes made directly through Lines() take the same callbacks, and
 * ownEdit_ tells the two apart. Long store work goes through RunStoreWork, which freezes the view
 * and holds commands until it ends.
 */
#include "platform/text/text_control.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <limits>

#include "platform/text/clipboard_data.h"
#include "platform/text/code_page_text.h"
#include "platform/text/line_geometry.h"
#include "platform/text/long_work.h"
#include "platform/text/primary_selection.h"
#include "platform/text/qt_int.h"
#include "platform/text/text_accessible.h"
#include "platform/text/width_cache.h"

namespace kestal {
namespace {

constexpr int kMargin = 2;
// Larger changes are announced to assistive technology without their text.
constexpr TextPos kAnnouncedText = 1 << 16;

// Where a position ends up after a change. With 5 characters at 10 replaced by 2, position 8
// stays, 12 falls in the removed part and becomes 10, and 20 becomes 17. A position exactly at the
// change stays before the inserted text.
TextPos Moved(TextPos p, const TextChange& change) {
  if (p <= change.pos) return p;
  if (p >= change.pos + change.removedLength) {
    return p + change.insertedLength - change.removedLength;
  }
  return change.pos;
}

}  // namespace

// The control is told first, so in AfterChange a listener finds its caret and geometry already up
// to date.
class TextControl::StoreObserver final : public TextStoreObserver {
 public:
  explicit StoreObserver(TextControl& control) : control_(control) {}
  void BeforeChange(TextRange replaced) override {
    control_.BeforeChange(replaced);
    if (listener) listener->BeforeChange(replaced);
  }
  void AfterChange(const TextChange& change) override {
    control_.AfterChange(change);
    if (listener) listener->AfterChange(change);
  }

  TextStoreObserver* listener = nullptr;

 private:
  TextControl& control_;
};

class TextControl::SelectionSource final : public PrimarySelection::Source {
 public:
  explicit SelectionSource(const TextControl& control) : control_(control) {}
  TextPos SelectedLength() const override { return control_.SelLength(); }
  std::shared_ptr<const TextSnapshot> SelectedBytes() const override {
    if (control_.StoreWorking()) return nullptr;
    // The copy is made at once on the calling thread. It doesn't go through RunStoreWork, which
    // could freeze the view and start long work in the middle of a change or of another program's
    // request.
    return SnapshotRange(control_.Store(), control_.SelStart(), control_.SelLength(),
                         [](std::uint64_t, const std::function<void()>& work) { work(); });
  }

 private:
  const TextControl& control_;
};

// Members are initialized in the order they are declared, so store_ has to be declared before
// geometry_ and widths_, and selectionSource_ before primary_.
TextControl::TextControl(QWidget* parent)
    : QAbstractScrollArea(parent),
      store_(std::make_unique<TextStore>()),
      observer_(std::make_unique<StoreObserver>(*this)),
      geometry_(std::make_unique<LineGeometry>(*store_)),
      selectionSource_(std::make_unique<SelectionSource>(*this)),
      primary_(std::make_unique<PrimarySelection>(*selectionSource_, *this)),
      widths_(std::make_unique<WidthCache>(*store_, *geometry_)) {
  InstallTextAccessibility();
  store_->SetObserver(observer_.get());
  store_->SetWorkRunner([this](std::uint64_t bytes, const std::function<void()>& work) {
    RunStoreWork(bytes, work);
  });
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_InputMethodEnabled);
  setAcceptDrops(true);
  viewport()->setAcceptDrops(true);
  viewport()->setCursor(Qt::IBeamCursor);
  viewport()->setAutoFillBackground(true);
  viewport()->setBackgroundRole(QPalette::Base);
  verticalScrollBar()->setSingleStep(1);
  setFont(DefaultTextFont());
  // Setting a font equal to the current one sends no FontChange event, so the metrics are applied
  // here in any case.
  ApplyMetrics();
}

TextControl::~TextControl() {
  // A live offer reads through this control and its store, so it is turned into a copy while both
  // still exist.
  primary_->Keep();
  store_->SetObserver(nullptr);
}

LineList& TextControl::Lines() {
  return *store_;
}
const LineList& TextControl::Lines() const {
  return *store_;
}

bool TextControl::Modified() const {
  return store_->Modified();
}
// The signal is sent on each call, even when the state was already the same.
void TextControl::SetModified(bool modified) {
  store_->SetModified(modified);
  emit ModifiedSet(modified);
}

void TextControl::SetChangeListener(TextStoreObserver* listener) {
  observer_->listener = listener;
}

bool TextControl::WordWrap() const {
  return wrap_;
}

void TextControl::SetWordWrap(bool wrap) {
  if (wrap == wrap_) return;
  wrap_ = wrap;
  setHorizontalScrollBarPolicy(wrap ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
  horizontalScrollBar()->setValue(0);
  // A width of 0 turns wrapping off, so a very narrow viewport is held at 1 or more.
  geometry_->SetWrapWidth(wrap ? std::max(1, viewport()->width() - 2 * kMargin) : 0);
  topRow_ = 0;
  RecomputeWidths();
  UpdateScrollBars();
  EnsureCaretVisible();
  viewport()->update();
}

TextPos TextControl::Length() const {
  return store_->Length();
}
TextPos TextControl::SelStart() const {
  return std::min(anchor_, caret_);
}
TextPos TextControl::SelLength() const {
  return std::abs(caret_ - anchor_);
}

void TextControl::SetSelStart(TextPos pos) {
  SetSelection(pos, pos);
}

// The start stays and the caret goes to the far end; a negative length counts as 0.
void TextControl::SetSelLength(TextPos length) {
  const TextPos start = SelStart();
  SetSelection(start, start + std::max<TextPos>(length, 0));
}

std::string TextControl::SelText() const {
  std::string text;
  store_->ForEachInRange(
      SelStart(), SelLength(), [&text](std::string_view s) { text.append(s); },
      [&text] { text += "\r\n"; });
  return text;
}

QString TextControl::Text(TextPos pos, TextPos length) const {
  if (StoreWorking()) return {};
  return RangeToText(*store_, pos, length);
}

TextRange TextControl::LineRangeAt(TextPos pos) const {
  // The lines can't be looked up during store work, so callers get an empty range at the position,
  // cut to the text.
  if (StoreWorking()) return {std::clamp<TextPos>(pos, 0, Length()), 0};
  const LineIndex line = store_->LineOfPos(pos);
  return {store_->LineOffset(line), store_->PieceLength(line)};
}

// The column is cut to the line's length, so a position between CR and LF becomes the line's end:
// on a line of 5 characters at 0, position 6 gives column 5.
TextControl::Place TextControl::PlaceOf(TextPos pos) const {
  const LineIndex line = store_->LineOfPos(pos);
  const TextPos col =
      std::clamp<TextPos>(pos - store_->LineOffset(line), 0, store_->PieceLength(line));
  return {line, col};
}

TextPos TextControl::PosOf(Place place) const {
  return store_->LineOffset(place.line) +
         std::clamp<TextPos>(place.col, 0, store_->PieceLength(place.line));
}

void TextControl::SetSelection(TextPos anchor, TextPos caret) {
  // During long work the call is handed to held_ and nothing else happens here. The other commands
  // begin the same way.
  if (held_.Hold([this, anchor, caret] { SetSelection(anchor, caret); })) return;
  // Going to a place and back cuts the position to the text and moves it out of a line break.
  anchor = PosOf(PlaceOf(anchor));
  caret = PosOf(PlaceOf(caret));
  if (anchor == anchor_ && caret == caret_) return;
  // This has to come before anchor_ and caret_ change: the live offer reads them, and would be
  // empty once they are equal.
  if (anchor == caret) primary_->Keep();
  // A caret that only moves needs two small repaints, one where it was and one where it is now.
  const bool caretOnly = anchor_ == caret_ && anchor == caret;
  if (caretOnly) viewport()->update(CaretRect().adjusted(-1, 0, 1, 0));
  anchor_ = anchor;
  caret_ = caret;
  preferredX_ = -1;
  // Moving the caret ends a run of typing or deleting; Edit sets this again after its own call.
  lastEdit_ = EditKind::Other;
  RestartBlink();
  if (caretOnly) {
    viewport()->update(CaretRect().adjusted(-1, 0, 1, 0));
  } else {
    viewport()->update();
  }
  NotifyAccessibleCaret();
  primary_->Follow();
  emit SelectionChanged();
}

void TextControl::SelectAll() {
  SetSelection(0, store_->Length());
}

void TextControl::CopyToClipboard() {
  if (held_.Hold([this] { CopyToClipboard(); })) return;
  if (SelLength() == 0) return;
  // A large selection is copied on a worker thread while the windows keep painting; the text for
  // other programs is made only when one asks for it.
  QGuiApplication::clipboard()->setMimeData(new ClipboardData(
      SnapshotRange(*store_, SelStart(), SelLength(),
                    [this](std::uint64_t bytes, const std::function<void()>& work) {
                      RunStoreWork(bytes, work);
                    })));
}

void TextControl::CutToClipboard() {
  if (held_.Hold([this] { CutToClipboard(); })) return;
  if (SelLength() == 0) return;
  // The copy is taken first, since the edit removes the text it is made from.
  CopyToClipboard();
  Edit(SelStart(), SelLength(), SplitText{}, EditKind::Other);
}

void TextControl::PasteFromClipboard() {
  if (held_.Hold([this] { PasteFromClipboard(); })) return;
  if (const auto bytes = PastedBytes(QClipboard::Clipboard)) {
    Edit(SelStart(), SelLength(), *bytes, EditKind::Other);
  }
}

void TextControl::PasteSelectionAt(QPoint point) {
  if (held_.Hold([this, point] { PasteSelectionAt(point); })) return;
  // The bytes are fetched before the selection moves. If they are this control's own selection,
  // collapsing it calls Keep, which may give up the offer.
  const auto bytes = PastedBytes(QClipboard::Selection);
  if (!bytes) return;
  const TextPos pos = PositionAt(point);
  SetSelection(pos, pos);
  Edit(SelStart(), 0, *bytes, EditKind::Other);
}

void TextControl::ReplaceSelection(const QString& text) {
  if (held_.Hold([this, text] { ReplaceSelection(text); })) return;
  Edit(SelStart(), SelLength(), TextToSplit(text), EditKind::Other);
}

bool TextControl::CanUndo() const {
  return store_->CanUndo();
}

void TextControl::Undo() {
  if (held_.Hold([this] { Undo(); })) return;
  if (!store_->CanUndo()) return;
  // Keeps AfterChange from moving the caret, as the restored range is selected below.
  ownEdit_ = true;
  const TextRange restored = store_->Undo();
  ownEdit_ = false;
  SetSelection(restored.pos, restored.pos + restored.length);
  EnsureCaretVisible();
}

void TextControl::Edit(TextPos pos, TextPos length, const SplitText& text, EditKind kind) {
  Edit(pos, length, kind, [&] { store_->ReplaceSplit(pos, length, text); });
}

void TextControl::Edit(TextPos pos, TextPos length, const TextSnapshot& text, EditKind kind) {
  Edit(pos, length, kind, [&] { store_->ReplaceSnapshot(pos, length, text); });
}

// Runs one replacement and decides whether it joins the undo step before it. Edits of kind Other
// always stand alone.
void TextControl::Edit(TextPos pos, TextPos length, EditKind kind,
                       const std::function<void()>& replace) {
  // Typing joins if it inserts exactly where the last edit ended: a character typed at 10 leaves
  // the end at 11, so the next one at 11 joins. A deletion joins if it ends there, as with
  // Backspace, or starts there, as with Delete. A different kind starts a new step.
  const bool continues =
      kind != EditKind::Other && kind == lastEdit_ &&
      (kind == EditKind::Typing ? length == 0 && pos == lastEditEnd_
                                : pos + length == lastEditEnd_ || pos == lastEditEnd_);
  if (!continues) store_->CloseUndoGroup();
  // AfterChange sets this; if the replacement changes nothing, the selection stays as it is.
  changed_ = false;
  ownEdit_ = true;
  replace();
  ownEdit_ = false;
  if (kind == EditKind::Other) store_->CloseUndoGroup();
  if (!changed_) return;
  const TextPos caret = lastChange_.pos + lastChange_.insertedLength;
  SetSelection(caret, caret);
  // Set after SetSelection, which resets the kind; the other way round, no typed character would
  // join the one before.
  lastEdit_ = kind;
  lastEditEnd_ = caret;
  EnsureCaretVisible();
}

void TextControl::BeforeChange(TextRange replaced) {
  // The last moment at which the old bytes can be copied for the PRIMARY selection.
  primary_->Keep();
  removedText_.clear();
  if (QAccessible::isActive() && replaced.length <= kAnnouncedText) {
    // AnnounceChange needs the removed text after it has left the store.
    removedText_ = Text(replaced.pos, replaced.length);
  }
  if (ownEdit_) {
    // An open group of changes made through Lines() is closed, so that the user's edit doesn't
    // become part of it.
    if (bulkPending_) store_->CloseUndoGroup();
    bulkPending_ = false;
    return;
  }
  // A change made through Lines(): everything the current command does is one undo step.
  if (bulkPending_) return;
  store_->CloseUndoGroup();
  bulkPending_ = true;
  lastEdit_ = EditKind::Other;
  // The timer fires once control is back in the event loop. If an own edit closed this group and
  // another has opened since, the number no longer matches and the old timer does nothing.
  const int generation = ++bulkGeneration_;
  QTimer::singleShot(0, this, [this, generation] { CloseBulkGroup(generation); });
}

void TextControl::CloseBulkGroup(int generation) {
  // The event loop also runs under the store's long work, which is still part of the command.
  if (!bulkPending_ || generation != bulkGeneration_ || StoreWorking()) return;
  store_->CloseUndoGroup();
  bulkPending_ = false;
}

// Meanwhile the view shows the frame it showed before and measures nothing, and the caret stops
// blinking: the work may be rewriting the very bytes they would read.
void TextControl::RunStoreWork(std::uint64_t bytes, const std::function<void()>& work) {
  const TextStore::BusyScope busy(*store_);
  // Small work, and work asked for while other work runs, is done right here without freezing the
  // view again.
  if (bytes <= kLongWorkBytes || StoreWorking()) {
    work();
    return;
  }
  // The picture has to be taken before the work starts, while the text can still be painted.
  frozenFrame_ = viewport()->grab();
  const bool measuring = measureTimer_.isActive();
  measureTimer_.stop();
  blink_.stop();
  held_.Begin();
  const auto resume = [&] {
    held_.End();
    frozenFrame_ = QPixmap();
    if (measuring) measureTimer_.start(0, this);
    RestartBlink();
    FitToViewport();
    // The group's timer may have fired during the work and been turned away by CloseBulkGroup;
    // without a new one the group would stay open.
    if (bulkPending_) {
      QTimer::singleShot(0, this, [this, g = bulkGeneration_] { CloseBulkGroup(g); });
    }
    viewport()->update();
  };
  try {
    RunLongWork(bytes, work);
  } catch (...) {
    // A failure has to lift the freeze too, or the view would keep the old picture and commands
    // would stay held.
    resume();
    throw;
  }
  resume();
}

// For work of unknown size: the largest value takes the long path unless other work is already
// running.
void TextControl::RunStoreWork(const std::function<void()>& work) {
  RunStoreWork(std::numeric_limits<std::uint64_t>::max(), work);
}

void TextControl::AfterChange(const TextChange& change) {
  geometry_->Changed(change);
  if (!wrap_) {
    widths_->Changed(change);
    FollowPendingWidths();
  }
  // Edit and Undo set the selection themselves; for other changes the caret and anchor move along
  // with the text.
  if (!ownEdit_) {
    anchor_ = Moved(anchor_, change);
    caret_ = Moved(caret_, change);
  }
  lastChange_ = change;
  changed_ = true;
  AnnounceChange(change);
  UpdateScrollBars();
  // Without wrapping a line is one row, so no other row moves. Row 3 at a line height of 16
  // repaints the strip from y 48 to 64.
  if (change.removed == 1 && change.inserted == 1 && !wrap_) {
    // One line changed in place: only its row is painted again.
    const int row = RowsFromTop(change.first, 0, VisibleRows());
    if (row >= 0 && row <= VisibleRows()) {
      viewport()->update(0, row * metrics_.lineHeight, viewport()->width(), metrics_.lineHeight);
    }
  } else {
    viewport()->update();
  }
  emit TextChanged();
}

void TextControl::AnnounceChange(const TextChange& change) {
  // Qt hands these events only to an active accessibility bridge.
  if (!QAccessible::isActive()) return;
  // Past the limit an update event with empty texts says only where the text changed.
  if (change.removedLength + change.insertedLength > kAnnouncedText) {
    QAccessibleTextUpdateEvent updated(this, Int(change.pos), QString(), QString());
    QAccessible::updateAccessibility(&updated);
    return;
  }
  // A replacement is told as a removal and then an insertion, both at the same position.
  if (change.removedLength > 0) {
    QAccessibleTextRemoveEvent removed(this, Int(change.pos), removedText_);
    QAccessible::updateAccessibility(&removed);
  }
  if (change.insertedLength > 0) {
    QAccessibleTextInsertEvent inserted(this, Int(change.pos),
                                        Text(change.pos, change.insertedLength));
    QAccessible::updateAccessibility(&inserted);
  }
}

// geometry_ and widths_ get a pointer to metrics_, so it is filled in first; the scroll bars come
// after the widths they depend on.
void TextControl::ApplyMetrics() {
  metrics_ = TextMetrics::For(font());
  geometry_->SetMetrics(&metrics_);
  widths_->SetMetrics(&metrics_);
  if (wrap_) geometry_->SetWrapWidth(std::max(1, viewport()->width() - 2 * kMargin));
  RecomputeWidths();
  UpdateScrollBars();
  viewport()->update();
}

void TextControl::RecomputeWidths() {
  measureTimer_.stop();
  // Wrapped lines fit the viewport, so no widths are kept.
  if (wrap_) {
    widths_->Clear();
    return;
  }
  widths_->Recompute();
  FollowPendingWidths();
}

void TextControl::FollowPendingWidths() {
  // A timer of 0 measures between events. One already running is left alone and picks up the new
  // lines.
  if (widths_->Pending() && !measureTimer_.isActive()) measureTimer_.start(0, this);
}

void TextControl::changeEvent(QEvent* e) {
  QAbstractScrollArea::changeEvent(e);
  if (e->type() == QEvent::FontChange) ApplyMetrics();
}

void TextControl::RestartBlink() {
  caretShown_ = true;
  const int flash = QApplication::cursorFlashTime();
  if (hasFocus() && flash > 0) {
    // The flash time covers a full cycle of shown and hidden, so 1000 ms toggles the caret every
    // 500. Without focus, or with a flash time of 0, the timer is off.
    blink_.start(flash / 2, this);
  } else {
    blink_.stop();
  }
}

void TextControl::timerEvent(QTimerEvent* e) {
  if (e->timerId() == measureTimer_.timerId()) {
    // Each tick does part of the work; true means that nothing is left, and only then are the
    // scroll bars updated.
    if (widths_->MeasurePending()) {
      measureTimer_.stop();
      UpdateScrollBars();
    }
    return;
  }
  if (e->timerId() != blink_.timerId()) {
    QAbstractScrollArea::timerEvent(e);
    return;
  }
  caretShown_ = !caretShown_;
  viewport()->update(CaretRect().adjusted(-1, 0, 1, 0));
}

// Tells assistive technology of the caret and the selection together, with positions past the
// range of int held at its end.
void TextControl::NotifyAccessibleCaret() {
  if (!QAccessible::isActive()) return;
  QAccessibleTextCursorEvent moved(this, Int(caret_));
  QAccessible::updateAccessibility(&moved);
  QAccessibleTextSelectionEvent selected(this, Int(SelStart()), Int(SelStart() + SelLength()));
  QAccessible::updateAccessibility(&selected);
}

}  // namespace kestal
