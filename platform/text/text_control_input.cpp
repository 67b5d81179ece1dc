// The text control's keyboard, mouse, context menu, input method and drop handling.
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <memory>
#include <utility>

#include "platform/text/clipboard_data.h"
#include "platform/text/code_page_text.h"
#include "platform/text/line_geometry.h"
#include "platform/text/text_control.h"

namespace kestal {
namespace {

// How far a word search looks on either side of the caret.
constexpr TextPos kWordWindow = 4096;

// Every byte from 0x80 up counts as part of a word, whatever it is drawn as, so only ASCII
// punctuation, spaces and control bytes end one.
bool IsWordByte(unsigned char b) {
  return b == '_' || b >= 0x80 || (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') ||
         (b >= 'a' && b <= 'z');
}

// A key as the key table sees it.
struct KeyPress {
  int key;
  bool ctrl;
  bool shift;
};

// What a row asks of a modifier: held, not held, or either.
enum class Mod { No, Yes, Any };

struct KeyRow {
  int key;
  Mod ctrl;
  Mod shift;
  // A plain function pointer, so an action must be a lambda without captures; the control reaches
  // it as an argument.
  void (*action)(TextControl&, const KeyPress&);

  bool Matches(const KeyPress& press) const {
    const auto holds = [](Mod mod, bool down) {
      // For Yes and No the comparison asks that the key's state equal the wanted one: with No the
      // left side is false, which holds only while the modifier is up.
      return mod == Mod::Any || (mod == Mod::Yes) == down;
    };
    return press.key == key && holds(ctrl, press.ctrl) && holds(shift, press.shift);
  }
};

}  // namespace

// Takes Tab and Backtab before the base class does, since QWidget::event would use them to move
// the focus and keyPressEvent would not see them. With Ctrl held they are left to the base class.
bool TextControl::event(QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(e);
    if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
        !(key->modifiers() & Qt::ControlModifier)) {
      keyPressEvent(key);
      return true;
    }
  }
  return QAbstractScrollArea::event(e);
}

// The position one word away from pos, within its line. Forward it passes the word and then the
// spaces after it; backward it passes the spaces and then the word. In "foo  bar" column 0 goes
// forward to 5, column 8 goes back to 5, and column 5 goes back to 0.
TextPos TextControl::WordStart(TextPos pos, int direction) const {
  const Place place = PlaceOf(pos);
  const TextPos length = store_->PieceLength(place.line);
  // At a line's edge the step only crosses the break, which takes two positions, and stops at the
  // far side of it.
  if (direction < 0 && place.col == 0) return place.line == 0 ? 0 : pos - 2;
  if (direction > 0 && place.col == length) {
    return place.line + 1 < store_->PieceCount() ? pos + 2 : pos;
  }
  // The window reaches 4096 bytes back and forward: at column 10000 it covers 5904 up to 14096. A
  // word that is longer ends at the window's edge, so a huge line is not read whole for one key.
  const TextPos from = std::max<TextPos>(place.col - kWordWindow, 0);
  std::string bytes;
  store_->ReadPiece(place.line, from, 2 * kWordWindow, bytes);
  // There is no bounds check here; the loops keep col from from up to end before they ask.
  const auto at = [&](TextPos col) { return static_cast<unsigned char>(bytes[col - from]); };
  const TextPos end = from + static_cast<TextPos>(bytes.size());
  TextPos col = place.col;
  if (direction > 0) {
    while (col < end && IsWordByte(at(col))) ++col;
    while (col < end && at(col) == ' ') ++col;
    // A byte that is neither word nor space, such as a comma, is passed singly. The returns above
    // make sure that there is a byte on this side, so the step stays within the line.
    if (col == place.col) ++col;
  } else {
    while (col > from && at(col - 1) == ' ') --col;
    while (col > from && IsWordByte(at(col - 1))) --col;
    if (col == place.col) --col;
  }
  return PosOf({place.line, col});
}

// Moves by rows as shown, not by lines, so a wrapped line is crossed row by row. At either end of
// the text WalkRows stops, and the caret stays on that row.
TextPos TextControl::VerticalStep(int rows) {
  const Place place = PlaceOf(caret_);
  const int row = geometry_->RowOf(place.line, place.col);
  // A negative value means that no column is being kept yet. It is measured once and then held
  // through a run of vertical steps, so that passing a short line does not pull the caret to the
  // left for good.
  if (preferredX_ < 0) preferredX_ = geometry_->X(place.line, place.col);
  const auto [line, r] = WalkRows(place.line, row, rows);
  return PosOf({line, geometry_->ColumnAt(line, r, preferredX_)});
}

// Works out where a key would take the caret and leaves the moving to MoveCaret; only the page
// keys change something here, the view's top. DeleteSelectionOr uses it too, to learn how much to
// delete.
TextPos TextControl::StepCaret(int key, bool word) {
  const Place place = PlaceOf(caret_);
  const int row = geometry_->RowOf(place.line, place.col);
  switch (key) {
    case Qt::Key_Left:
      if (word) return WordStart(caret_, -1);
      // From column 0 the step back goes over the two positions of the break; at the very start of
      // the text the max keeps it at 0.
      return place.col > 0 ? caret_ - 1 : std::max<TextPos>(caret_ - 2, 0);
    case Qt::Key_Right:
      if (word) return WordStart(caret_, 1);
      if (place.col < store_->PieceLength(place.line)) return caret_ + 1;
      return place.line + 1 < store_->PieceCount() ? caret_ + 2 : caret_;
    case Qt::Key_Home:
      return word ? 0 : PosOf({place.line, geometry_->RowStart(place.line, row)});
    case Qt::Key_End: {
      if (word) return store_->Length();
      const TextPos end = geometry_->RowEnd(place.line, row);
      // The end column of a wrapped row is also where the next row starts, so the caret stops one
      // character before it: in a row of columns 10 to 19, with end 20, End goes to 19. The last
      // row of a line has no such limit.
      const bool wrapped = end < store_->PieceLength(place.line);
      return PosOf({place.line, wrapped ? std::max(end - 1, place.col) : end});
    }
    case Qt::Key_Up:
      return VerticalStep(-1);
    case Qt::Key_Down:
      return VerticalStep(1);
    case Qt::Key_PageUp:
      // View and caret move by the same number of rows, so the caret keeps its height in the view
      // unless an end of the text is reached.
      ScrollRows(-VisibleRows());
      return VerticalStep(-VisibleRows());
    case Qt::Key_PageDown:
      ScrollRows(VisibleRows());
      return VerticalStep(VisibleRows());
    default:
      return caret_;
  }
}

// Extending keeps the anchor and moves only the caret; otherwise both go to the same place. The
// preferred x is saved before the selection is set and put back after it, which is what lets
// repeated vertical moves keep their column.
void TextControl::MoveCaret(TextPos caret, bool extend, bool keepX) {
  const std::int64_t x = preferredX_;
  SetSelection(extend ? anchor_ : caret, caret);
  if (keepX) preferredX_ = x;
  EnsureCaretVisible();
}

// A selection is deleted whole, whatever the direction and the word flag. Without one, the range
// runs from the caret to where the matching caret step would land.
void TextControl::DeleteSelectionOr(int direction, bool word) {
  if (SelLength() > 0) {
    Edit(SelStart(), SelLength(), SplitText{}, EditKind::Other);
    return;
  }
  const TextPos to = word ? WordStart(caret_, direction)
                          : StepCaret(direction < 0 ? Qt::Key_Left : Qt::Key_Right, false);
  // At the start or the end of the text there is nothing to delete, and no empty edit is made.
  if (to == caret_) return;
  // The target may lie on either side of the caret. Backspace at position 12 in column 0 has its
  // target at 10, so two positions go, which is the whole break.
  Edit(std::min(to, caret_), std::abs(to - caret_), SplitText{}, EditKind::Deleting);
}

// Tries the platform's sequences, then the key table, then the key's text; the first that applies
// ends the handling.
void TextControl::keyPressEvent(QKeyEvent* e) {
  // Keys from the window system wait anyway; one sent straight here waits too.
  if (StoreWorking()) {
    // The event belongs to the caller and is gone once this returns, so a copy waits instead. The
    // shared pointer lets the stored function be copied and frees the event with its last copy.
    std::shared_ptr<QKeyEvent> key(e->clone());
    held_.Hold([this, key] { keyPressEvent(key.get()); });
    // Accepted at once, since whether the key will be used is known only later and Qt would
    // otherwise offer it to the parent as well.
    e->accept();
    return;
  }
  using Control = TextControl;
  const KeyPress press{e->key(), (e->modifiers() & Qt::ControlModifier) != 0,
                       (e->modifiers() & Qt::ShiftModifier) != 0};
  // The platform's own sequences for the clipboard, undo and select all come first.
  static constexpr std::pair<QKeySequence::StandardKey, void (Control::*)()> kStandard[] = {
      {QKeySequence::Copy, &Control::CopyToClipboard},
      {QKeySequence::Cut, &Control::CutToClipboard},
      {QKeySequence::Paste, &Control::PasteFromClipboard},
      {QKeySequence::Undo, &Control::Undo},
      {QKeySequence::SelectAll, &Control::SelectAll},
  };
  for (const auto& [sequence, action] : kStandard) {
    // Qt compares the event with all key bindings the platform has for that command, so this test
    // also takes alternatives to the usual Ctrl key.
    if (e == sequence) return (this->*action)();
  }
  // The first row that matches the key and its Ctrl and Shift acts. Ctrl widens Left, Right, Home
  // and End to words and the text, and Shift extends the selection, where a row does not say.
  constexpr Mod kAny = Mod::Any;
  constexpr auto step = [](Control& c, const KeyPress& k) {
    c.MoveCaret(c.StepCaret(k.key, k.ctrl), k.shift);
  };
  // Ctrl is not passed on and the preferred x is kept, unlike in step.
  constexpr auto vertical = [](Control& c, const KeyPress& k) {
    c.MoveCaret(c.StepCaret(k.key, false), k.shift, true);
  };
  constexpr auto lineBreak = [](Control& c, const KeyPress&) {
    // The offsets bound the lines, one more of them than there are lines: {0, 0, 0} stands for two
    // empty lines and so for one break, while the {0, 1} of the Tab row is one line of one byte.
    c.Edit(c.SelStart(), c.SelLength(), SplitText{std::string(), {0, 0, 0}}, EditKind::Other);
  };
  // Rows that ask for certain modifiers must stand before the wider rows of the same key. If the
  // plain Delete row came first, Shift+Delete would delete instead of cut, and Ctrl+Up would move
  // the caret instead of the view.
  static constexpr KeyRow kKeys[] = {
      {Qt::Key_Left, Mod::No, Mod::No,
       [](Control& c, const KeyPress& k) {
         // With a selection the plain arrows do not step but collapse it to the side they point
         // to: for 3 to 8, Left goes to 3 and Right to 8.
         if (c.SelLength() == 0) return c.MoveCaret(c.StepCaret(k.key, false), false);
         c.MoveCaret(c.SelStart(), false);
       }},
      {Qt::Key_Right, Mod::No, Mod::No,
       [](Control& c, const KeyPress& k) {
         if (c.SelLength() == 0) return c.MoveCaret(c.StepCaret(k.key, false), false);
         c.MoveCaret(c.SelStart() + c.SelLength(), false);
       }},
      {Qt::Key_Left, kAny, kAny, step},
      {Qt::Key_Right, kAny, kAny, step},
      {Qt::Key_Home, kAny, kAny, step},
      {Qt::Key_End, kAny, kAny, step},
      {Qt::Key_Up, Mod::Yes, kAny, [](Control& c, const KeyPress&) { c.LineScroll(-1); }},
      {Qt::Key_Down, Mod::Yes, kAny, [](Control& c, const KeyPress&) { c.LineScroll(1); }},
      {Qt::Key_Up, kAny, kAny, vertical},
      {Qt::Key_Down, kAny, kAny, vertical},
      {Qt::Key_PageUp, kAny, kAny, vertical},
      {Qt::Key_PageDown, kAny, kAny, vertical},
      {Qt::Key_Backspace, kAny, kAny,
       [](Control& c, const KeyPress& k) { c.DeleteSelectionOr(-1, k.ctrl); }},
      {Qt::Key_Delete, Mod::No, Mod::Yes, [](Control& c, const KeyPress&) { c.CutToClipboard(); }},
      {Qt::Key_Delete, kAny, kAny,
       [](Control& c, const KeyPress& k) { c.DeleteSelectionOr(1, k.ctrl); }},
      {Qt::Key_Insert, kAny, Mod::Yes, [](Control& c, const KeyPress&) { c.PasteFromClipboard(); }},
      {Qt::Key_Insert, Mod::Yes, kAny, [](Control& c, const KeyPress&) { c.CopyToClipboard(); }},
      {Qt::Key_Return, kAny, kAny, lineBreak},
      {Qt::Key_Enter, kAny, kAny, lineBreak},
      {Qt::Key_Tab, kAny, kAny,
       [](Control& c, const KeyPress&) {
         c.Edit(c.SelStart(), c.SelLength(), SplitText{"\t", {0, 1}}, EditKind::Typing);
       }},
  };
  for (const KeyRow& row : kKeys) {
    if (row.Matches(press)) return row.action(*this, press);
  }
  const QString text = e->text();
  // One control character is enough to refuse the whole text, and with Ctrl held nothing is typed,
  // so a shortcut that has no row does not insert its letter.
  const bool printable =
      !text.isEmpty() && !press.ctrl && std::none_of(text.begin(), text.end(), [](QChar c) {
        return c.unicode() < 0x20 || c.unicode() == 0x7F;
      });
  if (!printable) {
    // An ignored key goes on to the parent widget.
    e->ignore();
    return;
  }
  Edit(SelStart(), SelLength(), TextToSplit(text), EditKind::Typing);
}

void TextControl::inputMethodEvent(QInputMethodEvent* e) {
  // An input method may commit over its own channel while the store works.
  if (StoreWorking()) {
    std::shared_ptr<QInputMethodEvent> commit(e->clone());
    held_.Hold([this, commit] { inputMethodEvent(commit.get()); });
    e->accept();
    return;
  }
  // Events that only report text still being composed have an empty commit string. Without this
  // test they would replace the selection by nothing.
  if (!e->commitString().isEmpty()) {
    Edit(SelStart(), SelLength(), TextToSplit(e->commitString()), EditKind::Typing);
  }
  e->accept();
}

QVariant TextControl::inputMethodQuery(Qt::InputMethodQuery query) const {
  // Qt declares the query const, while CaretRect is not.
  auto* self = const_cast<TextControl*>(this);
  const TextRange line = LineRangeAt(caret_);
  switch (query) {
    case Qt::ImEnabled:
      return true;
    case Qt::ImCursorRectangle:
      return self->CaretRect();
    case Qt::ImFont:
      return font();
    case Qt::ImCursorPosition:
      return static_cast<int>(std::min<TextPos>(caret_ - line.pos, INT_MAX));
    // Positions are given relative to the caret's line, and an anchor on an earlier line is shown
    // as its start: with the line at 100, the caret at 105 and the anchor at 90, the answers are 5
    // and 0.
    case Qt::ImAnchorPosition:
      return static_cast<int>(std::clamp<TextPos>(anchor_ - line.pos, 0, INT_MAX));
    case Qt::ImSurroundingText:
      // At most 65536 characters are converted, so a query stays cheap in a very long line or a
      // large selection.
      return Text(line.pos, std::min<TextPos>(line.length, 1 << 16));
    case Qt::ImCurrentSelection:
      return Text(SelStart(), std::min<TextPos>(SelLength(), 1 << 16));
    case Qt::ImHints:
      return static_cast<int>(Qt::ImhMultiLine);
    default:
      return QAbstractScrollArea::inputMethodQuery(query);
  }
}

void TextControl::mousePressEvent(QMouseEvent* e) {
  // Where the platform has no mouse selection, a middle press falls through to the base class
  // below.
  if (e->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
    setFocus(Qt::MouseFocusReason);
    PasteSelectionAt(e->position().toPoint());
    e->accept();
    return;
  }
  if (e->button() != Qt::LeftButton) {
    QAbstractScrollArea::mousePressEvent(e);
    return;
  }
  setFocus(Qt::MouseFocusReason);
  selecting_ = true;
  // Shift keeps the old anchor, so the click extends the selection; a plain click starts a new one
  // that a drag then extends.
  MoveCaret(PositionAt(e->position().toPoint()), e->modifiers() & Qt::ShiftModifier);
}

void TextControl::mouseMoveEvent(QMouseEvent* e) {
  // The button alone is not enough: after a double click it may still be down while selecting_ is
  // false, and the chosen word must then stay as it is.
  if (!selecting_ || !(e->buttons() & Qt::LeftButton)) return;
  MoveCaret(PositionAt(e->position().toPoint()), true);
}

void TextControl::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) {
    QAbstractScrollArea::mouseReleaseEvent(e);
    return;
  }
  selecting_ = false;
  e->accept();
}

void TextControl::mouseDoubleClickEvent(QMouseEvent* e) {
  // Each click of a middle double click pastes.
  if (e->button() == Qt::MiddleButton) return mousePressEvent(e);
  if (e->button() != Qt::LeftButton) return;
  const TextPos pos = PositionAt(e->position().toPoint());
  const Place place = PlaceOf(pos);
  const TextPos from = std::max<TextPos>(place.col - kWordWindow, 0);
  std::string bytes;
  store_->ReadPiece(place.line, from, 2 * kWordWindow, bytes);
  const TextPos end = from + static_cast<TextPos>(bytes.size());
  // Past the last byte of a line there is nothing to select, so the caret is left alone.
  if (place.col >= end) return;
  const auto word = [&](TextPos col) {
    return IsWordByte(static_cast<unsigned char>(bytes[col - from]));
  };
  // Starts with the single byte at the click and grows only if that is a word byte, so a comma is
  // selected by itself. In "foo bar" column 5 gives 4 to 7.
  TextPos a = place.col;
  TextPos b = place.col + 1;
  if (word(place.col)) {
    while (a > from && word(a - 1)) --a;
    while (b < end && word(b)) ++b;
  }
  const TextPos offset = pos - place.col;
  SetSelection(offset + a, offset + b);
  selecting_ = false;
}

void TextControl::wheelEvent(QWheelEvent* e) {
  // An ordinary wheel notch reports 120, which makes three rows. Smaller moves that give no whole
  // step go to the base class.
  const int steps = e->angleDelta().y() / 40;
  if (steps == 0 || (e->modifiers() & Qt::ShiftModifier) || e->angleDelta().x() != 0) {
    QAbstractScrollArea::wheelEvent(e);
    return;
  }
  // Turning the wheel away from the user gives a positive delta, which must move the view up.
  ScrollRows(-steps);
  e->accept();
}

QMenu* TextControl::CreateContextMenu() {
  auto* menu = new QMenu(this);
  const bool selected = SelLength() > 0;
  menu->addAction(tr("&Undo"), this, &TextControl::Undo)->setEnabled(CanUndo());
  menu->addSeparator();
  menu->addAction(tr("Cu&t"), this, &TextControl::CutToClipboard)->setEnabled(selected);
  menu->addAction(tr("&Copy"), this, &TextControl::CopyToClipboard)->setEnabled(selected);
  menu->addAction(tr("&Paste"), this, &TextControl::PasteFromClipboard)
      ->setEnabled(CanPaste(QClipboard::Clipboard));
  menu->addAction(tr("&Delete"), this,
                  [this] {
                    // Asked again when the entry is chosen, because the selection may have changed
                    // since the menu was built.
                    if (SelLength() > 0)
                      Edit(SelStart(), SelLength(), SplitText{}, EditKind::Other);
                  })
      ->setEnabled(selected);
  menu->addSeparator();
  menu->addAction(tr("Select &All"), this, &TextControl::SelectAll)
      ->setEnabled(store_->Length() > 0);
  return menu;
}

void TextControl::contextMenuEvent(QContextMenuEvent* e) {
  QMenu* menu = CreateContextMenu();
  // popup returns while the menu is still open, so it cannot be freed here. Without this attribute
  // each menu would stay until its parent, the control, is destroyed.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(e->globalPos());
}

void TextControl::focusInEvent(QFocusEvent* e) {
  QAbstractScrollArea::focusInEvent(e);
  RestartBlink();
  viewport()->update();
}

void TextControl::focusOutEvent(QFocusEvent* e) {
  QAbstractScrollArea::focusOutEvent(e);
  blink_.stop();
  // Painting depends on the focus: without it neither the selection nor the caret is drawn.
  viewport()->update();
}

void TextControl::dragEnterEvent(QDragEnterEvent* e) {
  // URLs are tested first, since dragged files often offer their names as text too and those must
  // not be inserted.
  if (e->mimeData()->hasUrls() || !e->mimeData()->hasText()) {
    e->ignore();
    return;
  }
  e->acceptProposedAction();
}

void TextControl::dragMoveEvent(QDragMoveEvent* e) {
  if (e->mimeData()->hasUrls() || !e->mimeData()->hasText()) {
    e->ignore();
    return;
  }
  e->acceptProposedAction();
}

void TextControl::dropEvent(QDropEvent* e) {
  if (e->mimeData()->hasUrls() || !e->mimeData()->hasText()) {
    e->ignore();
    return;
  }
  const TextPos pos = PositionAt(e->position().toPoint());
  // The drop point becomes an empty selection first; otherwise the dropped text would replace
  // whatever was selected before.
  SetSelection(pos, pos);
  ReplaceSelection(e->mimeData()->text());
  e->acceptProposedAction();
}

}  // namespace kestal
