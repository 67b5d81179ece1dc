// The byte-native edit control that holds every document (Memo1): a store of byte lines with undo,
// and a view that paints only what is visible. Positions count each line break as two characters.
#pragma once

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QMenu>
#include <QPixmap>
#include <QRect>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "core/document/text_store.h"
#include "core/line_list.h"
#include "platform/text/long_work.h"
#include "platform/text/text_metrics.h"

class QMenu;

namespace kestal {

class LineGeometry;
class PrimarySelection;
class WidthCache;

class TextControl : public QAbstractScrollArea {
  Q_OBJECT

 public:
  explicit TextControl(QWidget* parent = nullptr);
  ~TextControl() override;

  // The document; changes made through it show at once and are one undo step per command.
  LineList& Lines();
  const LineList& Lines() const;

  bool Modified() const;
  void SetModified(bool modified);
  // Replaces the whole text by the file's as one undo step, the caret kept where it was; the text
  // is then its file's (not modified). Throws FileOpenError naming shownName when the file at path
  // cannot be read.
  void ReloadFromFile(const std::string& path, const std::string& shownName);
  // The store itself, for what keeps or brings back the whole document (the recovery of unsaved
  // text); changes made through it show as those made through Lines().
  const TextStore& Store() const { return *store_; }
  TextStore& Store() { return *store_; }
  // One more observer of the store's changes, told after the control (nullptr: none).
  void SetChangeListener(TextStoreObserver* listener);
  // True while a long part of a command runs on a worker thread: the store's bytes must not be
  // read meanwhile, and nothing changes them. Edits and selection changes asked for meanwhile
  // (by assistive technology, an input method, a timer) are made after the work, in order; reads
  // for other programs (the text for assistive technology and input methods, the PRIMARY
  // selection) get nothing meanwhile.
  bool StoreWorking() const { return held_.Working(); }
  // Runs work that reads or rewrites the store's text and moves about bytes bytes (without bytes:
  // work known to be long): long work runs on a worker thread, the store busy meanwhile.
  void RunStoreWork(std::uint64_t bytes, const std::function<void()>& work);
  void RunStoreWork(const std::function<void()>& work);

  bool WordWrap() const;
  void SetWordWrap(bool wrap);

  // Setting the selection never scrolls; LineScroll does (the search relies on it).
  TextPos SelStart() const;
  void SetSelStart(TextPos pos);  // collapses the selection to pos
  TextPos SelLength() const;
  void SetSelLength(TextPos length);
  std::string SelText() const;

  void SelectAll();
  void CutToClipboard();
  void CopyToClipboard();
  void PasteFromClipboard();
  bool CanUndo() const;
  void Undo();

  // Scrolls the view by a signed number of document lines, clamped to the text (EM_LINESCROLL).
  void LineScroll(std::int64_t lines);
  // The document line at the top of the view.
  LineIndex TopLine() const;
  // Scrolls just enough to bring the caret into view (EM_SCROLLCARET).
  void ScrollCaret() { EnsureCaretVisible(); }

  // The whole text's length, every break counted as two.
  TextPos Length() const;
  // The code-page characters of a range, breaks as CR LF (what the clipboard and assistive
  // technology see; one character per position).
  QString Text(TextPos pos, TextPos length) const;
  // Selects from anchor to caret (either order); the caret is shown at caret.
  void SetSelection(TextPos anchor, TextPos caret);
  TextPos Caret() const { return caret_; }
  // Replaces the selection by text as typed or pasted; one undo step.
  void ReplaceSelection(const QString& text);
  // The position nearest a point of the viewport, and the caret's rectangle in it.
  TextPos PositionAt(QPoint point);
  QRect CaretRect();
  // The rectangle of the character at pos in the viewport; null when it is out of view.
  QRect PosRect(TextPos pos);
  // The text under pos, for assistive technology: the line holding it.
  TextRange LineRangeAt(TextPos pos) const;
  // The context menu: Undo, Cut, Copy, Paste, Delete, Select All, enabled as they apply.
  QMenu* CreateContextMenu();

 signals:
  void TextChanged();
  void SelectionChanged();
  // SetModified was called (a load or a save made the text its file's).
  void ModifiedSet(bool modified);

 protected:
  bool event(QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void inputMethodEvent(QInputMethodEvent* e) override;
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dragMoveEvent(QDragMoveEvent* e) override;
  void dropEvent(QDropEvent* e) override;
  void changeEvent(QEvent* e) override;
  void timerEvent(QTimerEvent* e) override;
  void scrollContentsBy(int dx, int dy) override;
  void wheelEvent(QWheelEvent* e) override;

 private:
  class StoreObserver;
  class SelectionSource;
  enum class EditKind { Typing, Deleting, Other };
  struct Place {
    LineIndex line;
    TextPos col;
  };

  Place PlaceOf(TextPos pos) const;
  TextPos PosOf(Place place) const;
  void Edit(TextPos pos, TextPos length, const SplitText& text, EditKind kind);
  void Edit(TextPos pos, TextPos length, const TextSnapshot& text, EditKind kind);
  // replace makes the change in the store.
  void Edit(TextPos pos, TextPos length, EditKind kind, const std::function<void()>& replace);
  // Pastes what the X11 selection offers at a point of the viewport (a middle click).
  void PasteSelectionAt(QPoint point);
  void DeleteSelectionOr(int direction, bool word);
  void MoveCaret(TextPos caret, bool extend, bool keepX = false);
  TextPos StepCaret(int key, bool word);
  TextPos VerticalStep(int rows);
  TextPos WordStart(TextPos pos, int direction) const;
  void AfterChange(const TextChange& change);
  void BeforeChange(TextRange replaced);
  void CloseBulkGroup(int generation);
  void ApplyMetrics();
  void RecomputeWidths();
  // Idle time measures the widths still estimated.
  void FollowPendingWidths();
  void UpdateScrollBars();
  // The wrap width and the scroll bars made to fit the viewport's size.
  void FitToViewport();
  void EnsureCaretVisible();
  int VisibleRows() const;
  void RestartBlink();
  void NotifyAccessibleCaret();
  void AnnounceChange(const TextChange& change);
  void SetTop(LineIndex line, int row);
  void ScrollRows(int rows);
  // The (line, row) rows steps away from (line, row), stopping at either end of the text.
  std::pair<LineIndex, int> WalkRows(LineIndex line, int row, std::int64_t rows);
  // Rows from the top of the view down to (line, row); -1 above the view, limit + 1 when farther.
  int RowsFromTop(LineIndex line, int row, int limit);

  std::unique_ptr<TextStore> store_;
  std::unique_ptr<StoreObserver> observer_;
  std::unique_ptr<LineGeometry> geometry_;
  std::unique_ptr<SelectionSource> selectionSource_;
  std::unique_ptr<PrimarySelection> primary_;
  TextMetrics metrics_;
  std::unique_ptr<WidthCache> widths_;  // without wrapping
  TextPos anchor_ = 0;
  TextPos caret_ = 0;
  std::int64_t preferredX_ = -1;
  LineIndex topLine_ = 0;
  int topRow_ = 0;       // of the top line, when it wraps
  bool rowBar_ = false;  // the vertical bar counts rows, not lines
  bool movingBar_ = false;
  bool wrap_ = false;
  bool ownEdit_ = false;
  int bulkGeneration_ = 0;
  bool bulkPending_ = false;
  HeldChanges held_{this};
  QPixmap frozenFrame_;  // what the view shows while the store works
  bool changed_ = false;
  TextChange lastChange_;
  QString removedText_;  // for assistive technology, while it listens
  EditKind lastEdit_ = EditKind::Other;
  TextPos lastEditEnd_ = -1;
  bool caretShown_ = true;
  bool selecting_ = false;
  QBasicTimer blink_;
  QBasicTimer measureTimer_;
};

}  // namespace kestal
