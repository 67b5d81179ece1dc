// The keys of the text control: each key and its Ctrl and Shift, typing through the code page, and
// which runs of typing make one undo step.
#include <QInputMethodEvent>

#include "tests/platform/text/text_control_fixture.h"

namespace kestal {
namespace {

TEST_F(TextControlTest, NavigationAndSelectionKeys) {
  struct Case {
    const char* name;
    Lines text;
    // Positions in the whole text. An anchor past the caret makes a backward selection, as in the
    // row that starts from 4, 1.
    TextPos anchor, caret;
    std::vector<KeyStroke> keys;
    TextPos wantAnchor, wantCaret;
  };
  // A break takes two positions, so "efg" starts at 7 and "h" at 12; no key may leave the caret
  // between the two, at 6 or 11.
  const Lines words = {"ab cd", "efg", "h"};     // breaks at 5 and 10, length 13
  // The lines start at 0, 6 and 10. Down from 3 is held at the end of "ab", position 8, but the x
  // of column 3 is remembered, so a second Down reaches 10 + 3 = 13.
  const Lines column = {"abcd", "ab", "abcde"};  // breaks at 4 and 8
  const auto shift = Qt::ShiftModifier;
  const auto ctrl = Qt::ControlModifier;
  const Case cases[] = {
      {"right within a line", words, 3, 3, {{Qt::Key_Right}}, 4, 4},
      {"right steps over a break", words, 5, 5, {{Qt::Key_Right}}, 7, 7},
      {"left steps back over a break", words, 7, 7, {{Qt::Key_Left}}, 5, 5},
      {"right at the end stays", words, 13, 13, {{Qt::Key_Right}}, 13, 13},
      {"ctrl right goes to the next word", words, 0, 0, {{Qt::Key_Right, ctrl}}, 3, 3},
      {"ctrl right stops at the line end", words, 3, 3, {{Qt::Key_Right, ctrl}}, 5, 5},
      {"ctrl left goes to the word start", words, 5, 5, {{Qt::Key_Left, ctrl}}, 3, 3},
      {"ctrl left at a line start", words, 7, 7, {{Qt::Key_Left, ctrl}}, 5, 5},
      {"home", words, 9, 9, {{Qt::Key_Home}}, 7, 7},
      {"end", words, 7, 7, {{Qt::Key_End}}, 10, 10},
      {"ctrl home", words, 9, 9, {{Qt::Key_Home, ctrl}}, 0, 0},
      {"ctrl end", words, 1, 1, {{Qt::Key_End, ctrl}}, 13, 13},
      {"shift right selects", words, 0, 0, {{Qt::Key_Right, shift}, {Qt::Key_Right, shift}}, 0, 2},
      {"shift end selects to the line end", words, 1, 1, {{Qt::Key_End, shift}}, 1, 5},
      {"shift ctrl end selects all after", words, 9, 9, {{Qt::Key_End, shift | ctrl}}, 9, 13},
      {"left collapses a selection to its start", words, 1, 4, {{Qt::Key_Left}}, 1, 1},
      {"right collapses a selection to its end", words, 4, 1, {{Qt::Key_Right}}, 4, 4},
      {"down keeps the column", column, 3, 3, {{Qt::Key_Down}}, 8, 8},
      {"down through a short line keeps the x",
       column,
       3,
       3,
       {{Qt::Key_Down}, {Qt::Key_Down}},
       13,
       13},
      {"up from the first line stays", column, 2, 2, {{Qt::Key_Up}}, 2, 2},
      {"shift down selects", column, 1, 1, {{Qt::Key_Down, shift}}, 1, 7},
  };
  // The text and selection are set anew for each row, so no row depends on the one before; the
  // name in the message tells which row failed.
  for (const Case& c : cases) {
    SetText(c.text);
    control_.SetSelection(c.anchor, c.caret);
    Press(c.keys);
    // SelStart is the lower end whichever way the selection runs, so the anchor has to be worked
    // out from the expected direction. Selected backward from 4 to 1, SelStart is 1 and SelLength
    // 3, which gives the anchor as 4.
    const TextPos anchor = c.wantCaret >= c.wantAnchor ? control_.SelStart()
                                                       : control_.SelStart() + control_.SelLength();
    EXPECT_EQ(anchor, c.wantAnchor) << c.name;
    EXPECT_EQ(control_.Caret(), c.wantCaret) << c.name;
  }
}

TEST_F(TextControlTest, EditingKeys) {
  struct Case {
    const char* name;
    Lines text;
    TextPos anchor, caret;
    std::vector<KeyStroke> keys;
    Lines want;
    TextPos wantCaret;
  };
  const auto ctrl = Qt::ControlModifier;
  const auto shift = Qt::ShiftModifier;
  // Rows that paste fill the clipboard themselves first, so their order does not matter. In the
  // cut row "bc" leaves "ad" with the caret at 1, End moves it to 2, and the paste gives "adbc"
  // with the caret at 4. Enter moves the caret by two, since a break is two positions long.
  const Case cases[] = {
      {"typing inserts", {"ab"}, 1, 1, {{Qt::Key_X}, {Qt::Key_Y}}, {"axyb"}, 3},
      {"typing replaces the selection", {"abcd"}, 1, 3, {{Qt::Key_X}}, {"axd"}, 2},
      {"enter breaks the line", {"ab"}, 1, 1, {{Qt::Key_Return}}, {"a", "b"}, 3},
      {"tab inserts a tab", {"ab"}, 1, 1, {{Qt::Key_Tab}}, {"a\tb"}, 2},
      {"backspace deletes before", {"abc"}, 2, 2, {{Qt::Key_Backspace}}, {"ac"}, 1},
      {"backspace at a line start joins", {"ab", "cd"}, 4, 4, {{Qt::Key_Backspace}}, {"abcd"}, 2},
      {"backspace at the start does nothing", {"ab"}, 0, 0, {{Qt::Key_Backspace}}, {"ab"}, 0},
      {"delete deletes after", {"abc"}, 0, 0, {{Qt::Key_Delete}}, {"bc"}, 0},
      {"delete at a line end joins", {"ab", "cd"}, 2, 2, {{Qt::Key_Delete}}, {"abcd"}, 2},
      {"delete removes the selection", {"ab", "cd"}, 1, 5, {{Qt::Key_Delete}}, {"ad"}, 1},
      {"ctrl backspace deletes a word", {"ab cd"}, 5, 5, {{Qt::Key_Backspace, ctrl}}, {"ab "}, 3},
      {"ctrl letters insert nothing", {"ab"}, 1, 1, {{Qt::Key_M, ctrl}}, {"ab"}, 1},
      {"keypad enter breaks the line", {"ab"}, 1, 1, {{Qt::Key_Enter}}, {"a", "b"}, 3},
      {"ctrl delete deletes the word after", {"ab cd"}, 0, 0, {{Qt::Key_Delete, ctrl}}, {"cd"}, 0},
      {"shift delete cuts and shift insert pastes",
       {"abcd"},
       1,
       3,
       {{Qt::Key_Delete, shift}, {Qt::Key_End}, {Qt::Key_Insert, shift}},
       {"adbc"},
       4},
      {"ctrl insert copies",
       {"abcd"},
       0,
       2,
       {{Qt::Key_Insert, ctrl}, {Qt::Key_End}, {Qt::Key_Insert, shift}},
       {"abcdab"},
       6},
      {"insert alone inserts nothing", {"ab"}, 1, 1, {{Qt::Key_Insert}}, {"ab"}, 1},
  };
  for (const Case& c : cases) {
    SetText(c.text);
    control_.SetSelection(c.anchor, c.caret);
    Press(c.keys);
    EXPECT_EQ(LinesOf(control_), c.want) << c.name;
    EXPECT_EQ(control_.Caret(), c.wantCaret) << c.name;
  }
}

TEST_F(TextControlTest, TabStaysInTheControl) {
  QWidget other;
  other.setFocusPolicy(Qt::StrongFocus);
  // A QWidget by default uses Tab to move the focus on before its key handler sees it; the tab in
  // the text shows that the control takes the key as input.
  QTest::keyClick(&control_, Qt::Key_Tab);
  EXPECT_EQ(control_.Lines().Get(0), "\t");
}

TEST_F(TextControlTest, TypedCharactersGoThroughTheCodePage) {
  // The first two characters have bytes in the code page, E9 and 80. The other two have none and
  // become one "?" each, even the last, which is a surrogate pair in QString.
  control_.ReplaceSelection(QString::fromUtf8("\xC3\xA9\xE2\x82\xAC\xE4\xB8\xAD\xF0\x9F\x98\x80"));
  EXPECT_EQ(control_.Lines().Get(0), "\xE9\x80??");
  // Text committed by an input method arrives as an event of its own, not as key presses, and has
  // to be converted to the same bytes.
  QInputMethodEvent commit;
  commit.setCommitString(QString::fromUtf8("\xC3\xBC"));
  QCoreApplication::sendEvent(&control_, &commit);
  EXPECT_EQ(control_.Lines().Get(0), "\xE9\x80??\xFC");
}

TEST_F(TextControlTest, TypingRunIsOneUndoStepAndModifiedFollowsEdits) {
  SetText({"ab"});
  control_.SetModified(false);
  control_.SetSelection(2, 2);
  Press({{Qt::Key_X}, {Qt::Key_Y}, {Qt::Key_Z}});
  EXPECT_TRUE(control_.Modified());
  // Moving the caret ends the typing run: Left goes from 5 to 4, and "q" starts a new undo step
  // there. The first Undo therefore takes back only "q", the second "xyz" together.
  Press({{Qt::Key_Left}, {Qt::Key_Q}});
  EXPECT_EQ(LinesOf(control_), (Lines{"abxyqz"}));
  control_.Undo();
  EXPECT_EQ(LinesOf(control_), (Lines{"abxyz"}));
  control_.Undo();
  EXPECT_EQ(LinesOf(control_), (Lines{"ab"}));
  // Undo also puts the caret back where the run began.
  EXPECT_EQ(control_.Caret(), 2);
  // Cleared again after the undos, so that the check below depends on the word wrap switches
  // alone: they change the layout, not the text.
  control_.SetModified(false);
  control_.SetWordWrap(true);
  control_.SetWordWrap(false);
  EXPECT_FALSE(control_.Modified());
  EXPECT_EQ(LinesOf(control_), (Lines{"ab"}));
}

}  // namespace
}  // namespace kestal
