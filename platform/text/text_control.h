// The byte-native edit control that holds every document (Memo1): a store of byte lines with undo,
// and a view that paints only what is visible. Positions count each line break as two characters.
#pragma once

#include <QAbstractScrollArea>
#include <cstdint>
#include <memory>
#include <string>

#include "core/line_list.h"

namespace kestal {

class TextStore;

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

  bool WordWrap() const;
  void SetWordWrap(bool wrap);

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

 signals:
  void TextChanged();
  void SelectionChanged();
};

}  // namespace kestal
