/*
 * Translates between Qt's accessibility interfaces and the text control. A factory makes one
 * adapter for a control; the adapter keeps no text or positions of its own and asks the control at
 * each call. Reads turn the control's 64-bit positions into int offsets. Edits are done by setting
 * the control's selection and replacing it, so they follow the same path as its other commands.
 */
#include "platform/text/text_accessible.h"

#include <QAccessibleWidget>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <climits>

#include "platform/text/text_control.h"

namespace kestal {
namespace {

// Only the upper end is cut: position 3000000000 is reported as 2147483647.
int Clamped(TextPos pos) {
  return static_cast<int>(std::min<TextPos>(pos, INT_MAX));
}

class TextAccessible final : public QAccessibleWidget,
                             public QAccessibleTextInterface,
                             public QAccessibleEditableTextInterface {
 public:
  explicit TextAccessible(TextControl* control)
      : QAccessibleWidget(control, QAccessible::EditableText) {}

  // The result is a void pointer, so each cast has to pick the matching base first: with several
  // bases their addresses within the object differ.
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface) {
      return static_cast<QAccessibleEditableTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.editable = true;
    s.multiLine = true;
    s.selectableText = true;
    s.focusable = true;
    return s;
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return Control()->Text(0, Control()->Length());
    return QAccessibleWidget::text(t);
  }

  void selection(int index, int* start, int* end) const override {
    *start = *end = 0;
    if (index != 0 || Control()->SelLength() == 0) return;
    *start = Clamped(Control()->SelStart());
    *end = Clamped(Control()->SelStart() + Control()->SelLength());
  }
  int selectionCount() const override { return Control()->SelLength() > 0 ? 1 : 0; }
  // The control has a single selection, so adding one replaces what was selected.
  void addSelection(int start, int end) override { Control()->SetSelection(start, end); }
  void removeSelection(int index) override {
    // Removing the selection collapses it at the caret and leaves the text alone.
    if (index == 0) Control()->SetSelection(Control()->Caret(), Control()->Caret());
  }
  void setSelection(int index, int start, int end) override {
    if (index == 0) Control()->SetSelection(start, end);
  }
  int cursorPosition() const override { return Clamped(Control()->Caret()); }
  void setCursorPosition(int position) override { Control()->SetSelection(position, position); }
  QString text(int start, int end) const override { return Exact(start, end); }
  int characterCount() const override { return Clamped(Control()->Length()); }

  QRect characterRect(int offset) const override {
    const QRect rect = Control()->PosRect(offset);
    if (rect.isNull()) return {};
    return QRect(Control()->viewport()->mapToGlobal(rect.topLeft()), rect.size());
  }
  int offsetAtPoint(const QPoint& point) const override {
    return Clamped(Control()->PositionAt(Control()->viewport()->mapFromGlobal(point)));
  }
  void scrollToSubstring(int start, int) override {
    Control()->LineScroll(Control()->Lines().Count() > 0 ? LineOf(start) - Control()->TopLine()
                                                         : 0);
  }
  // No formatting is reported, so the whole text counts as one run whatever the offset.
  QString attributes(int offset, int* start, int* end) const override {
    *start = 0;
    *end = characterCount();
    (void)offset;
    return {};
  }

  // Finds the unit around offset and sets start and end to its bounds. In "ab cd" CR LF "ef", a
  // word asked for at offset 1 gives "ab" with 0 and 2, at offset 5 the break with 5 and 7, and a
  // line at either gives 0 to 7.
  QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                       int* end) const override {
    const TextPos length = Control()->Length();
    if (type == QAccessible::NoBoundary) {
      *start = 0;
      *end = Clamped(length);
      return Control()->Text(0, length);
    }
    const TextRange line = Control()->LineRangeAt(offset);
    if (type == QAccessible::CharBoundary) {
      *start = Clamped(std::clamp<TextPos>(offset, 0, length));
      *end = Clamped(std::min<TextPos>(*start + 1, length));
      return Exact(*start, *end);
    }
    // Lines, paragraphs and sentences are the document line with its break.
    const TextPos lineEnd = std::min<TextPos>(line.pos + line.length + 2, length);
    if (type != QAccessible::WordBoundary) {
      *start = Clamped(line.pos);
      *end = Clamped(lineEnd);
      return Control()->Text(line.pos, lineEnd - line.pos);
    }
    // The break is a step of its own, or stepping on from the line's last word would stay put.
    if (offset >= line.pos + line.length && lineEnd > line.pos + line.length) {
      *start = Clamped(line.pos + line.length);
      *end = Clamped(lineEnd);
      return Exact(*start, *end);
    }
    const QString text = Control()->Text(line.pos, line.length);
    QTextBoundaryFinder words(QTextBoundaryFinder::Word, text);
    // The finder counts from the start of the line, so the offset is made relative here and
    // line.pos is added back to the results.
    const auto at = static_cast<qsizetype>(std::clamp<TextPos>(offset - line.pos, 0, text.size()));
    words.setPosition(at);
    // An offset already on a boundary starts its own unit; otherwise the search goes back to where
    // the word began.
    const qsizetype from = words.isAtBoundary() ? at : words.toPreviousBoundary();
    words.setPosition(from);
    qsizetype to = words.toNextBoundary();
    // The finder returns -1 when no boundary follows, as at the end of the last line; the unit
    // then ends with the line, and may be empty.
    if (to < 0) to = text.size();
    *start = Clamped(line.pos + std::max<qsizetype>(from, 0));
    *end = Clamped(line.pos + to);
    return text.mid(std::max<qsizetype>(from, 0), to - std::max<qsizetype>(from, 0));
  }
  // Steps back by looking up the unit that holds the position just before the current one. In "ab
  // cd", offset 3 is in "cd", which starts at 3, so the lookup at 2 gives the space.
  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                           int* end) const override {
    int s = 0, e = 0;
    textAtOffset(offset, type, &s, &e);
    if (s <= 0) {
      *start = *end = 0;
      return {};
    }
    return textAtOffset(s - 1, type, start, end);
  }
  // The current unit's end is the next one's first position, so a unit that ends at the end of the
  // text has nothing after it.
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                          int* end) const override {
    int s = 0, e = 0;
    textAtOffset(offset, type, &s, &e);
    if (e >= characterCount()) {
      *start = *end = characterCount();
      return {};
    }
    return textAtOffset(e, type, start, end);
  }

  void deleteText(int start, int end) override { replaceText(start, end, QString()); }
  void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
  // Deleting passes an empty text and inserting an empty range. The replacement is an undo step of
  // its own.
  void replaceText(int start, int end, const QString& text) override {
    Control()->SetSelection(start, end);
    Control()->ReplaceSelection(text);
  }

 private:
  TextControl* Control() const { return static_cast<TextControl*>(widget()); }
  // Whether pos falls between the CR and the LF of a break.
  bool InsideBreak(TextPos pos) const {
    // With a line of 5 characters at 0, position 5 is before the CR and not inside; 6 is.
    const TextRange line = Control()->LineRangeAt(pos);
    return pos > line.pos + line.length;
  }
  // Exactly the characters start to end, one per position: the control's ranges take a break
  // whole where an edge falls inside it, and a screen reader stepping through characters would
  // hear each break twice.
  QString Exact(int start, int end) const {
    const TextPos from = std::clamp<TextPos>(start, 0, Control()->Length());
    const TextPos to = std::clamp<TextPos>(end, from, Control()->Length());
    if (from == to) return {};
    // Asking for 5 to 6 in "ab cd" CR LF fetches the whole break, and the chop leaves CR; 6 to 7
    // fetches it again, and the removal leaves LF.
    QString text = Control()->Text(from, to - from);
    if (InsideBreak(from)) text.remove(0, 1);
    if (InsideBreak(to)) text.chop(1);
    return text;
  }
  // Binary search for the last line that starts at or before the start of pos's line.
  LineIndex LineOf(int pos) const {
    const TextRange line = Control()->LineRangeAt(pos);
    LineIndex lo = 0, hi = Control()->Lines().Count();
    while (lo < hi) {
      // Rounded up so that lo = mid always advances: with lo 3 and hi 4, rounding down would give
      // 3 again and never end.
      const LineIndex mid = (lo + hi + 1) / 2;
      if (Control()->Lines().LineOffset(mid) <= line.pos)
        lo = mid;
      else
        hi = mid - 1;
    }
    return lo;
  }
};

// Returning null for other classes leaves them to Qt's other factories. The widget check comes
// before the cast, which checks nothing itself.
QAccessibleInterface* Factory(const QString& className, QObject* object) {
  if (className == QLatin1String("kestal::TextControl") && object && object->isWidgetType()) {
    return new TextAccessible(static_cast<TextControl*>(object));
  }
  return nullptr;
}

}  // namespace

void InstallTextAccessibility() {
  // Each control's constructor calls this; the static's initializer runs only the first time.
  static const bool installed = [] {
    QAccessible::installFactory(Factory);
    return true;
  }();
  (void)installed;
}

}  // namespace kestal
