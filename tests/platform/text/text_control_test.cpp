// The text control on the offscreen platform, driven with simulated keys and mouse: undo steps,
// the clipboard, word wrap, scrolling, the context menu, drops, and what assistive technology
// reads. The keys and the painting have files of their own beside this one.
#include "platform/text/text_control.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <functional>

#include "core/encoded_document.h"
#include "platform/text/code_page.h"
#include "platform/text/long_work.h"
#include "tests/core/line_list_cases.h"
#include "tests/platform/text/text_control_fixture.h"

KESTAL_LINE_LIST_CASES(TextControl, [] {
  auto control = std::make_shared<kestal::TextControl>();
  return std::shared_ptr<kestal::LineList>(control, &control->Lines());
});

namespace kestal {
namespace {

TEST_F(TextControlTest, ChangesThroughLinesAreOneUndoStepPerCommand) {
  for (int i = 0; i < 10; ++i) control_.Lines().Add("");
  for (int i = 0; i < 10; ++i) control_.Lines().Put(i, "<" + std::to_string(i) + ">");
  QCoreApplication::processEvents();
  ByteMap shift{};
  for (int b = 0; b < 256; ++b) shift[b] = static_cast<unsigned char>(b + 3);
  control_.Lines().Put(0, "first");
  control_.Lines().MapBytes(0, control_.Lines().Count(), shift);
  QCoreApplication::processEvents();
  EXPECT_EQ(control_.Lines().Get(1), "?4A");
  control_.Undo();
  EXPECT_EQ(control_.Lines().Get(0), "<0>");
  EXPECT_EQ(control_.Lines().Get(1), "<1>");
  control_.Undo();
  EXPECT_EQ(control_.Lines().Count(), 0);
  EXPECT_FALSE(control_.CanUndo());
}

// The byte pass of a large Encode and of its Undo runs while the window keeps being served (a
// timer posted before the command fires inside it), and the command stays one undo step although
// the event loop runs meanwhile.
// Whether a timer posted before command fired while it ran.
bool ServedDuring(const std::function<void()>& command) {
  bool running = true;
  bool served = false;
  QTimer::singleShot(0, [&] { served = running; });
  command();
  running = false;
  QCoreApplication::processEvents();
  return served;
}

TEST_F(TextControlTest, ALargeByteMapLeavesTheWindowServedAndIsOneUndoStep) {
  const std::string big(kLongWorkBytes + 1000, 'a');
  control_.Lines().Put(0, big);
  control_.Lines().Add("end");
  QCoreApplication::processEvents();
  EXPECT_TRUE(ServedDuring([&] { EncodeDocument(control_.Lines(), MakeKey("pw")); }));
  QCoreApplication::processEvents();
  ASSERT_TRUE(IsEncoded(control_.Lines()));
  EXPECT_TRUE(ServedDuring([&] { control_.Undo(); }));
  EXPECT_TRUE(control_.Lines().Get(0) == big);
  EXPECT_EQ(control_.Lines().Get(1), "end");
  EXPECT_TRUE(control_.CanUndo());
  control_.Undo();
  EXPECT_EQ(control_.Lines().Count(), 0);
}

// Copying a large selection, another program's paste of it and a paste into another document run
// while the window keeps being served, and a paste is one undo step.
TEST_F(TextControlTest, ALargeCopyAndPasteLeaveTheWindowServed) {
  const std::string big = std::string(kLongWorkBytes, 'b') + "tail";
  control_.Lines().Put(0, "head");
  control_.Lines().Add(big);
  QCoreApplication::processEvents();
  control_.SetSelection(2, control_.Length());
  EXPECT_TRUE(ServedDuring([&] { control_.CopyToClipboard(); }));
  // What another program's paste asks for is converted meanwhile too.
  QByteArray other;
  EXPECT_TRUE(
      ServedDuring([&] { other = QGuiApplication::clipboard()->mimeData()->data("text/plain"); }));
  EXPECT_TRUE(other == QByteArray::fromStdString("ad\n" + big));
  // Another document copies what it pastes; a paste into the same one refers to the bytes it has.
  TextControl second;
  EXPECT_TRUE(ServedDuring([&] { second.PasteFromClipboard(); }));
  EXPECT_TRUE(second.Lines().Get(1) == big);
  control_.SetSelection(0, 0);
  control_.PasteFromClipboard();
  ASSERT_EQ(control_.Lines().Count(), 3);
  EXPECT_EQ(control_.Lines().Get(0), "ad");
  EXPECT_TRUE(control_.Lines().Get(1) == big + "head");
  EXPECT_TRUE(control_.Lines().Get(2) == big);
  control_.Undo();
  ASSERT_EQ(control_.Lines().Count(), 2);
  EXPECT_EQ(control_.Lines().Get(0), "head");
  EXPECT_TRUE(control_.Lines().Get(1) == big);
}

// Other programs get the code page's characters with LF between lines; what comes back, from
// the editor's own copy or as another program's text, gives the same bytes.
TEST_F(TextControlTest, ClipboardCarriesCodePageCharactersAndBreaks) {
  const Lines text = {std::string("a\x80\x01\r", 4), "b\t\xFF"};
  for (const bool fromOtherProgram : {false, true}) {
    SetText(text);
    control_.SelectAll();
    control_.CopyToClipboard();
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_EQ(copied, QString::fromUtf8("a\xE2\x82\xAC\xE2\x90\x81\xE2\x90\x8D\nb\t\xC3\xBF"));
    EXPECT_EQ(QGuiApplication::clipboard()->mimeData()->data("text/plain"), copied.toUtf8());
    if (fromOtherProgram) QGuiApplication::clipboard()->setText(copied);
    control_.SetSelection(0, 0);
    control_.PasteFromClipboard();
    EXPECT_EQ(LinesOf(control_), (Lines{text[0], text[1] + text[0], text[1]})) << fromOtherProgram;
  }

  SetText({"xy"});
  QGuiApplication::clipboard()->setText(QStringLiteral("1\r\n2\n3\r4"));
  control_.SetSelection(1, 1);
  control_.PasteFromClipboard();
  EXPECT_EQ(LinesOf(control_), (Lines{"x1", "2", "3", "4y"}));
  control_.SetSelection(0, 4);
  control_.CutToClipboard();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("x1\n"));
  EXPECT_EQ(LinesOf(control_), (Lines{"2", "3", "4y"}));
  EXPECT_EQ(control_.SelText(), "");
  control_.SetSelection(0, 4);
  EXPECT_EQ(control_.SelText(), "2\r\n3");
}

// A copy holds the text as it was copied: editing, replacing, rewriting or closing its document
// afterwards leaves it as it was, and so does a copy taken from the middle of a line and across a
// break; a large copy, which shares the document's buffers, as well as a small one.
TEST_F(TextControlTest, CopyKeepsTheTextAsItWasCopied) {
  struct Case {
    const char* name;
    std::function<void(TextControl&)> after;
  };
  ByteMap shift{};
  for (int b = 0; b < 256; ++b) shift[b] = static_cast<unsigned char>(b + 1);
  const Case cases[] = {
      {"typed over", [](TextControl& c) { c.ReplaceSelection(QStringLiteral("zz")); }},
      {"lines replaced", [](TextControl& c) { c.Lines().Put(0, "gone"); }},
      {"undone", [](TextControl& c) { c.Undo(); }},
      {"mapped in place", [&shift](TextControl& c) { c.Lines().MapBytes(0, 2, shift); }},
      {"pasted over", [](TextControl& c) { c.PasteFromClipboard(); }},
      {"closed", [](TextControl&) {}},
  };
  for (const std::size_t padding : {std::size_t{0}, std::size_t{2} << 20}) {
    const std::string pad(padding, 'p');
    for (const Case& c : cases) {
      auto source = std::make_unique<TextControl>();
      source->Lines().Put(0, "abc" + pad);
      source->Lines().Add("def");
      source->SetSelection(1, 6 + static_cast<TextPos>(padding));
      source->CopyToClipboard();
      c.after(*source);
      source.reset();
      SetText({"<>"});
      control_.SetSelection(1, 1);
      control_.PasteFromClipboard();
      EXPECT_TRUE(LinesOf(control_) == (Lines{"<bc" + pad, "d>"})) << c.name << " " << padding;
      EXPECT_TRUE(QGuiApplication::clipboard()->text() ==
                  QStringLiteral("bc") + QString::fromStdString(pad) + QStringLiteral("\nd"))
          << c.name << " " << padding;
    }
  }
}

// Where the platform has no selection beside the clipboard, selecting offers nothing and a middle
// click pastes nothing.
TEST_F(TextControlTest, NoSelectionPasteWithoutAPlatformSelection) {
  ASSERT_FALSE(QGuiApplication::clipboard()->supportsSelection());
  QGuiApplication::clipboard()->setText(QStringLiteral("clip"));
  SetText({"one two"});
  control_.SelectAll();
  const int h = QFontMetrics(control_.font()).height();
  QTest::mouseClick(control_.viewport(), Qt::MiddleButton, {}, QPoint(4, h / 2));
  EXPECT_EQ(LinesOf(control_), (Lines{"one two"}));
  EXPECT_EQ(control_.SelLength(), 7);
  EXPECT_EQ(QGuiApplication::clipboard()->mimeData(QClipboard::Selection), nullptr);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("clip"));
}

// Long runs of every byte, so that both the plain blocks and the mapped ones are copied and pasted,
// from every start within a block.
TEST_F(TextControlTest, CopiedRangesCarryEveryByteAsItsCharacter) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  const std::string line = std::string(40, 'p') + all + std::string(37, '\xE9') + all;
  SetText({line, "tail"});
  for (TextPos start = 0; start < 17; ++start) {
    const TextPos end = static_cast<TextPos>(line.size()) + 3;
    QString expected;
    for (std::size_t k = static_cast<std::size_t>(start); k < line.size(); ++k) {
      expected += QChar(ByteToChar(static_cast<unsigned char>(line[k])));
    }
    expected += QStringLiteral("\nt");
    control_.SetSelection(start, end);
    control_.CopyToClipboard();
    ASSERT_EQ(QGuiApplication::clipboard()->text(), expected) << "from " << start;
  }
  // Handed back by another program, every character gives its byte again, whatever block it
  // falls in.
  for (TextPos start = 0; start < 17; ++start) {
    control_.SetSelection(start, static_cast<TextPos>(line.size()) + 3);
    control_.CopyToClipboard();
    QGuiApplication::clipboard()->setText(QGuiApplication::clipboard()->text());
    SetText({"ab"});
    control_.SetSelection(1, 1);
    control_.PasteFromClipboard();
    ASSERT_EQ(LinesOf(control_), (Lines{"a" + line.substr(static_cast<std::size_t>(start)), "tb"}))
        << "from " << start;
    SetText({line, "tail"});
  }
  // C1 controls have no byte of their own number but for the five Windows-1252 leaves undefined.
  QGuiApplication::clipboard()->setText(QString(15, u'x') + QChar(0x80) + QString(15, u'y') +
                                        QChar(0x81) + QString(16, u'z') + QStringLiteral("\r\n"));
  SetText({""});
  control_.PasteFromClipboard();
  EXPECT_EQ(LinesOf(control_), (Lines{std::string(15, 'x') + "?" + std::string(15, 'y') + "\x81" +
                                      std::string(16, 'z')}));
  EXPECT_EQ(control_.Length(), 15 + 1 + 15 + 1 + 16 + 2);
}

TEST_F(TextControlTest, WordWrapBreaksAtSpacesAndKeepsTheText) {
  const int space = QFontMetrics(control_.font()).horizontalAdvance(' ');
  std::string words;
  while (QFontMetrics(control_.font()).horizontalAdvance(QString::fromStdString(words)) <
         3 * control_.viewport()->width()) {
    words += "word ";
  }
  SetText({words, "x"});
  ASSERT_GT(space, 0);
  control_.SetWordWrap(true);
  EXPECT_TRUE(control_.WordWrap());
  EXPECT_EQ(control_.horizontalScrollBar()->maximum(), 0);
  control_.SetSelection(0, 0);
  Press({{Qt::Key_End}});
  const TextPos rowEnd = control_.Caret();
  EXPECT_GT(rowEnd, 0);
  EXPECT_LT(rowEnd, static_cast<TextPos>(words.size()));
  EXPECT_EQ(words[static_cast<std::size_t>(rowEnd)], ' ') << "rows break after a space";
  Press({{Qt::Key_Down}});
  EXPECT_EQ(control_.Lines().Count(), 2);
  EXPECT_LT(control_.Caret(), static_cast<TextPos>(words.size())) << "down stays in the line";
  EXPECT_GT(control_.Caret(), rowEnd);

  // A word longer than the width is broken where it must be.
  SetText({std::string(5000, 'w')});
  Press({{Qt::Key_Home, Qt::ControlModifier}, {Qt::Key_End}});
  EXPECT_GT(control_.Caret(), 0);
  EXPECT_LT(control_.Caret(), 5000);

  control_.SetWordWrap(false);
  Press({{Qt::Key_Home, Qt::ControlModifier}, {Qt::Key_End}});
  EXPECT_EQ(control_.Caret(), 5000);
  EXPECT_GT(control_.horizontalScrollBar()->maximum(), 0);
}

// Wrapped, a line of many rows gets a bar that reaches each of them; many lines keep it counting
// lines.
TEST_F(TextControlTest, WrappedTheScrollBarReachesEveryRowOfALongLine) {
  QScrollBar* bar = control_.verticalScrollBar();
  const int h = RowHeight();
  std::string words;
  // Laid out whole, and long enough that the rows past the view are only estimated.
  for (const int count : {2000, 15000}) {
    SCOPED_TRACE(count);
    words.clear();
    for (int i = 0; i < count; ++i) words += "word" + std::to_string(i) + " ";
    control_.SetWordWrap(false);
    SetText({words, "end"});
    control_.SetWordWrap(true);
    ASSERT_GT(bar->maximum(), control_.viewport()->height() / h);

    bar->setValue(bar->maximum());
    QTest::mouseClick(control_.viewport(), Qt::LeftButton, {}, QPoint(2, h / 2));
    EXPECT_EQ(control_.Caret(), control_.Lines().LineOffset(1)) << "the last row is at the top";
    bar->setValue(bar->maximum() / 2);
    QTest::mouseClick(control_.viewport(), Qt::LeftButton, {}, QPoint(2, h / 2));
    EXPECT_EQ(control_.TopLine(), 0);
    EXPECT_GT(control_.Caret(), static_cast<TextPos>(words.size()) / 4);
    EXPECT_LT(control_.Caret(), static_cast<TextPos>(words.size()) * 3 / 4);
    Press({{Qt::Key_Home, Qt::ControlModifier}});
    EXPECT_EQ(bar->value(), 0) << "the bar follows the view";
    Press({{Qt::Key_End, Qt::ControlModifier}});
    EXPECT_EQ(control_.Caret(), control_.Length());
    EXPECT_EQ(bar->value() + control_.viewport()->height() / h - 1, bar->maximum())
        << "the last row at the bottom of the view";
  }

  Lines many(100, "short");
  many[0] = words;
  SetText(many);
  EXPECT_EQ(bar->maximum(), 99);
  control_.SetWordWrap(false);
  EXPECT_EQ(bar->maximum(), 99);
}

TEST_F(TextControlTest, ALongLineIsMeasuredInIdleTimeAndThenScrollsExactly) {
  const int n = 1 << 20;
  SetText({std::string(n, 'w')});
  const std::int64_t width = std::int64_t{n} * QFontMetrics(control_.font()).horizontalAdvance('w');
  const std::int64_t room = control_.viewport()->width() - 5;
  QScrollBar* h = control_.horizontalScrollBar();
  EXPECT_GT(h->maximum(), 0) << "estimated at once";
  QElapsedTimer waited;
  waited.start();
  while (std::abs(h->maximum() - (width - room)) > room / 4 + 1 && waited.elapsed() < 10000) {
    QCoreApplication::processEvents();
  }
  EXPECT_NEAR(h->maximum(), width - room, room / 4 + 1);
  Press({{Qt::Key_End}});
  EXPECT_EQ(control_.Caret(), n);
  EXPECT_TRUE(control_.viewport()->rect().contains(control_.CaretRect()));
}

// A change of much text (a paste, the encoder's byte map, its undo) is measured in idle time, in
// steps, while the text is being edited; the widths end exact all the same.
TEST_F(TextControlTest, WidthsOfALargeChangeAreMeasuredInIdleTimeAndEndExact) {
  const QFontMetrics fm(control_.font());
  const std::int64_t room = control_.viewport()->width() - 5;
  const std::string narrow(3000, 'i');
  const std::string wide(1200, 'W');
  const std::int64_t width = std::int64_t{1200} * fm.horizontalAdvance('W');
  // Estimated, a narrow line looks wider than the wide one; measured, it is well short of it.
  ASSERT_GT(std::int64_t{3000} * fm.averageCharWidth(), width + room);
  ASSERT_LT(std::int64_t{3000} * fm.horizontalAdvance('i') + room, width);
  QString text;
  for (int i = 0; i < 600; ++i) {
    if (i > 0) text += QStringLiteral("\r\n");
    text += QString::fromStdString(i == 560 ? wide : narrow);
  }
  QScrollBar* h = control_.horizontalScrollBar();
  const auto measured = [&] {
    QElapsedTimer waited;
    waited.start();
    while (std::abs(h->maximum() - (width - room)) > room / 4 + 1 && waited.elapsed() < 10000) {
      QCoreApplication::processEvents();
    }
    return h->maximum();
  };
  control_.ReplaceSelection(text);
  QCoreApplication::processEvents();
  // Edits while measuring goes on: one across the lines measured so far and those still waiting
  // (a step takes a few hundred of these lines).
  control_.SetSelection(control_.Lines().LineOffset(3), control_.Lines().LineOffset(400) + 2990);
  control_.ReplaceSelection(QString());
  control_.SetSelection(0, 0);
  control_.ReplaceSelection(QStringLiteral("top\r\n"));
  control_.SetSelection(control_.Length(), control_.Length());
  control_.ReplaceSelection(QStringLiteral("\r\nend"));
  EXPECT_NEAR(measured(), width - room, room / 4 + 1);
  const Lines plain = LinesOf(control_);
  ASSERT_EQ(plain.size(), 205u);
  ASSERT_EQ(plain[164], wide);
  control_.SetSelStart(control_.Lines().LineOffset(164));
  Press({{Qt::Key_End}});
  EXPECT_TRUE(control_.viewport()->rect().contains(control_.CaretRect()));

  EncodeDocument(control_.Lines(), MakeKey("pw"));
  QCoreApplication::processEvents();
  EXPECT_TRUE(IsEncoded(control_.Lines()));
  control_.Undo();
  EXPECT_EQ(LinesOf(control_), plain);
  EXPECT_NEAR(measured(), width - room, room / 4 + 1);
}

TEST_F(TextControlTest, LineScrollMovesTheTopLineWithinTheText) {
  Lines many;
  for (int i = 0; i < 100; ++i) many.push_back("line " + std::to_string(i));
  SetText(many);
  EXPECT_EQ(control_.TopLine(), 0);
  control_.LineScroll(30);
  EXPECT_EQ(control_.TopLine(), 30);
  control_.LineScroll(-12);
  EXPECT_EQ(control_.TopLine(), 18);
  control_.LineScroll(-100);
  EXPECT_EQ(control_.TopLine(), 0);
  control_.LineScroll(1000);
  EXPECT_EQ(control_.TopLine(), 99) << "the last line can come to the top";
  control_.LineScroll(-1000);

  // Selecting does not scroll; the caret keys bring the caret into view.
  control_.SetSelStart(control_.Lines().LineOffset(60));
  control_.SetSelLength(4);
  EXPECT_EQ(control_.TopLine(), 0);
  EXPECT_EQ(control_.SelText(), "line");
  Press({{Qt::Key_Right}});
  EXPECT_GT(control_.TopLine(), 30);
  EXPECT_LE(control_.TopLine(), 60);

  const LineIndex top = control_.TopLine();
  Press({{Qt::Key_PageDown}});
  const int rows = control_.viewport()->height() / RowHeight();
  EXPECT_EQ(control_.TopLine(), top + rows);
  // Ctrl with Up and Down scrolls without moving the caret.
  const TextPos caret = control_.Caret();
  Press({{Qt::Key_Down, Qt::ControlModifier}, {Qt::Key_Down, Qt::ControlModifier}});
  EXPECT_EQ(control_.TopLine(), top + rows + 2);
  Press({{Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier}});
  EXPECT_EQ(control_.TopLine(), top + rows + 1);
  EXPECT_EQ(control_.Caret(), caret);
}

TEST_F(TextControlTest, MouseClickDragAndDoubleClick) {
  SetText({"alpha beta", "gamma"});
  const int h = RowHeight();
  const QFontMetrics fm(control_.font());
  const int xBeta = 2 + fm.horizontalAdvance(QStringLiteral("alpha b")) - 1;
  QTest::mouseClick(control_.viewport(), Qt::LeftButton, {}, QPoint(xBeta, h / 2));
  EXPECT_EQ(control_.Caret(), 7);
  QTest::mousePress(control_.viewport(), Qt::LeftButton, {}, QPoint(2, h / 2));
  QTest::mouseMove(control_.viewport(), QPoint(300, h + h / 2));
  QTest::mouseRelease(control_.viewport(), Qt::LeftButton, {}, QPoint(300, h + h / 2));
  EXPECT_EQ(control_.SelStart(), 0);
  EXPECT_EQ(control_.SelLength(), 17);
  QTest::mouseDClick(control_.viewport(), Qt::LeftButton, {}, QPoint(xBeta, h / 2));
  EXPECT_EQ(control_.SelText(), "beta");
  QTest::mouseClick(control_.viewport(), Qt::LeftButton, Qt::ShiftModifier, QPoint(2, h + h / 2));
  EXPECT_EQ(control_.SelStart(), 6);
  EXPECT_EQ(control_.SelLength(), 6);
}

TEST_F(TextControlTest, ContextMenuActions) {
  SetText({"one two"});
  QGuiApplication::clipboard()->clear();
  std::unique_ptr<QMenu> menu(control_.CreateContextMenu());
  QStringList names;
  for (QAction* a : menu->actions()) {
    if (!a->isSeparator()) names << a->text() + (a->isEnabled() ? "+" : "-");
  }
  EXPECT_EQ(names,
            (QStringList{"&Undo+", "Cu&t-", "&Copy-", "&Paste-", "&Delete-", "Select &All+"}));
  const auto trigger = [&](const QString& text) {
    menu.reset(control_.CreateContextMenu());
    for (QAction* a : menu->actions()) {
      if (a->text() == text) a->trigger();
    }
  };
  control_.SetSelection(0, 4);
  trigger("&Copy");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "one ");
  trigger("&Delete");
  EXPECT_EQ(control_.Lines().Get(0), "two");
  trigger("&Paste");
  EXPECT_EQ(control_.Lines().Get(0), "one two");
  trigger("Select &All");
  EXPECT_EQ(control_.SelLength(), 7);
  trigger("Cu&t");
  EXPECT_EQ(control_.Lines().Count(), 0);
  trigger("&Undo");
  EXPECT_EQ(control_.Lines().Get(0), "one two");
}

TEST_F(TextControlTest, FileDropsAreLeftAloneAndTextDropsInsert) {
  SetText({"ab"});
  QMimeData files;
  files.setUrls({QUrl::fromLocalFile("/tmp/a.txt")});
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &files, Qt::LeftButton, {});
  QCoreApplication::sendEvent(control_.viewport(), &enter);
  EXPECT_FALSE(enter.isAccepted());
  QDropEvent fileDrop(QPointF(5, 5), Qt::CopyAction, &files, Qt::LeftButton, {});
  QCoreApplication::sendEvent(control_.viewport(), &fileDrop);
  EXPECT_FALSE(fileDrop.isAccepted());
  EXPECT_EQ(control_.Lines().Get(0), "ab");

  QMimeData text;
  text.setText("X\nY");
  QDragEnterEvent textEnter(QPoint(1, 5), Qt::CopyAction, &text, Qt::LeftButton, {});
  QCoreApplication::sendEvent(control_.viewport(), &textEnter);
  EXPECT_TRUE(textEnter.isAccepted());
  QDropEvent textDrop(QPointF(1, 5), Qt::CopyAction, &text, Qt::LeftButton, {});
  QCoreApplication::sendEvent(control_.viewport(), &textDrop);
  EXPECT_EQ(LinesOf(control_), (Lines{"X", "Yab"}));
}

// A width is summed eight bytes at a time; a TAB anywhere in a block, from any pen position, goes
// to the same tab stop as when the bytes are taken one by one.
TEST(TextMetrics, MeasureMatchesByteByByteAdvances) {
  const TextMetrics m = TextMetrics::For(DefaultTextFont());
  for (std::size_t length = 0; length <= 40; ++length) {
    for (std::size_t tab = 0; tab <= length; ++tab) {
      std::string s;
      for (std::size_t k = 0; k < length; ++k) s.push_back(static_cast<char>(0x20 + k * 37 % 224));
      if (tab < length) s[tab] = '\t';
      for (const std::int64_t start : {0, 5, m.tabWidth - 1}) {
        std::int64_t x = start;
        for (const char c : s) x += m.Advance(static_cast<unsigned char>(c), x);
        EXPECT_EQ(m.Measure(s, start), x) << length << " " << tab << " " << start;
      }
    }
  }
}

TEST_F(TextControlTest, AssistiveTechnologyReadsTextCaretAndSelection) {
  SetText({"hello", "world"});
  control_.SetSelection(7, 10);
  QAccessibleInterface* a11y = QAccessible::queryAccessibleInterface(&control_);
  ASSERT_NE(a11y, nullptr);
  EXPECT_EQ(a11y->role(), QAccessible::EditableText);
  QAccessibleTextInterface* text = a11y->textInterface();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->characterCount(), 12);
  EXPECT_EQ(text->text(0, 12), QStringLiteral("hello\r\nworld"));
  EXPECT_EQ(text->cursorPosition(), 10);
  int start = 0, end = 0;
  ASSERT_EQ(text->selectionCount(), 1);
  text->selection(0, &start, &end);
  EXPECT_EQ(start, 7);
  EXPECT_EQ(end, 10);
  EXPECT_EQ(text->textAtOffset(8, QAccessible::LineBoundary, &start, &end),
            QStringLiteral("world"));
  EXPECT_EQ(text->textAtOffset(2, QAccessible::WordBoundary, &start, &end),
            QStringLiteral("hello"));
  EXPECT_EQ(a11y->text(QAccessible::Value), QStringLiteral("hello\r\nworld"));
  text->setSelection(0, 0, 5);
  EXPECT_EQ(control_.SelText(), "hello");
  QAccessibleEditableTextInterface* edit = a11y->editableTextInterface();
  ASSERT_NE(edit, nullptr);
  edit->insertText(5, QStringLiteral(", big"));
  EXPECT_EQ(control_.Lines().Get(0), "hello, big");
}

}  // namespace
}  // namespace kestal
