// The search commands: Search opens the find dialog from the top, each step selects the next
// match and scrolls its line to the top of the view, and the one search position is shared by
// every document.
#include <QAction>
#include <QApplication>
#include <QRect>
#include <QToolButton>

#include "platform/text/text_control.h"
#include "tests/shell/shell_fixture.h"

namespace kestal::testing {
namespace {

using ::testing::IsEmpty;

class SearchTest : public ShellTest {
 protected:
  void SetUp() override { ShowMain(); }

  // A document of count lines "line i", with "a Needle" at the end of each line in matches.
  TMDIChild& Document(int count, const std::vector<int>& matches) {
    TMDIChild& child = NewDocument();
    LineList& lines = child.Memo1->Lines();
    for (int i = 0; i < count; ++i) {
      const bool match = std::find(matches.begin(), matches.end(), i) != matches.end();
      lines.Add("line " + std::to_string(i) + (match ? " a Needle" : ""));
    }
    Settle();
    return child;
  }
  // Search (F7) with text typed in the find dialog, then Find Next.
  void Search(const std::string& text) {
    form->Item("Sk1")->trigger();
    ASSERT_NE(dialogs.Find(), nullptr);
    ASSERT_TRUE(dialogs.Find()->IsOpen());
    dialogs.Find()->SetText(text);
    dialogs.Find()->PressFindNext();
    Settle();
  }
  void SearchNext() {
    form->Item("Sknsta1")->trigger();
    Settle();
  }
  // The selected line, checked to hold exactly the selected "Needle".
  static LineIndex SelectedLine(const TMDIChild& child) {
    const TextControl& memo = *child.Memo1;
    EXPECT_EQ(memo.SelText(), "Needle");
    const LineList& lines = memo.Lines();
    for (LineIndex i = 0; i < lines.Count(); ++i)
      if (memo.SelStart() < lines.LineOffset(i + 1)) {
        EXPECT_EQ(memo.SelStart() - lines.LineOffset(i), lines.Get(i).find("Needle"));
        return i;
      }
    return -1;
  }
};

TEST_F(SearchTest, SearchNextBeforeAnySearchFindsNothing) {
  Document(3, {1});
  dialogs.AcknowledgeMessage();
  form->Button("SpeedButton9")->click();
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_EQ(dialogs.Last().kind, DialogKind::Message);
  EXPECT_EQ(dialogs.Last().title, "Kestal Notepad ");
  EXPECT_EQ(dialogs.Last().text, "Text no found");
}

TEST_F(SearchTest, AMatchIsSelectedInTheFocusedTextAndClosesTheDialog) {
  TMDIChild& child = NewDocument();
  child.Memo1->Lines().Add("xABCx");
  Search("abc");
  EXPECT_FALSE(dialogs.Find()->IsOpen());
  EXPECT_EQ(child.Memo1->SelStart(), 1);
  EXPECT_EQ(child.Memo1->SelLength(), 3);
  EXPECT_EQ(child.Memo1->SelText(), "ABC");
  EXPECT_EQ(QApplication::focusWidget(), child.Memo1);
  EXPECT_THAT(dialogs.Shown(), IsEmpty());
}

// Each match's line comes to the top of the view; after the last line the search wraps.
TEST_F(SearchTest, EachStepSelectsTheNextMatchAndScrollsItsLineToTheTop) {
  TMDIChild& child = Document(100, {10, 50, 99});
  Search("NEEDLE");
  const std::pair<LineIndex, LineIndex> expected[] = {{10, 10}, {50, 50}, {99, 99}, {10, 10}};
  for (std::size_t step = 0; step < std::size(expected); ++step) {
    if (step > 0) SearchNext();
    EXPECT_EQ(SelectedLine(child), expected[step].first) << step;
    EXPECT_EQ(child.Memo1->TopLine(), expected[step].second) << step;
  }
  EXPECT_THAT(dialogs.Shown(), IsEmpty());
}

TEST_F(SearchTest, TwoMatchesInALineAreOneAndTheNextStepGoesOnBelow) {
  TMDIChild& child = NewDocument();
  child.Memo1->Lines().Add("ab ab");
  child.Memo1->Lines().Add("-ab");
  Search("ab");
  EXPECT_EQ(child.Memo1->SelStart(), 0);
  SearchNext();
  EXPECT_EQ(child.Memo1->SelStart(), 8);
}

// Not found keeps being reported until Search starts again from the top.
TEST_F(SearchTest, NotFoundRepeatsUntilSearchStartsFromTheTop) {
  TMDIChild& child = Document(40, {5});
  Search("needle");
  dialogs.AcknowledgeMessage();
  dialogs.AcknowledgeMessage();
  SearchNext();
  SearchNext();
  EXPECT_EQ(dialogs.Shown().size(), 2u);
  EXPECT_EQ(child.Memo1->TopLine(), 5);
  EXPECT_EQ(SelectedLine(child), 5);

  form->Button("SpeedButton8")->click();
  EXPECT_EQ(child.Memo1->TopLine(), 0);
  EXPECT_TRUE(dialogs.Find()->IsOpen());
  EXPECT_EQ(dialogs.Find()->FindText(), "needle");
  dialogs.Find()->PressFindNext();
  EXPECT_EQ(SelectedLine(child), 5);
  EXPECT_EQ(dialogs.Shown().size(), 2u);
}

TEST_F(SearchTest, NotFoundInTheDialogLeavesItOpenAndTheSelectionAlone) {
  TMDIChild& child = Document(3, {});
  child.Memo1->SetSelStart(2);
  dialogs.AcknowledgeMessage();
  Search("needle");
  EXPECT_EQ(dialogs.Last().text, "Text no found");
  EXPECT_TRUE(dialogs.Find()->IsOpen());
  EXPECT_EQ(child.Memo1->SelStart(), 2);
  EXPECT_EQ(child.Memo1->SelLength(), 0);
}

// The search position is the program's: the next document is searched from the line reached.
TEST_F(SearchTest, AnotherDocumentIsSearchedFromTheLineReachedInThePreviousOne) {
  Document(30, {12});
  Search("needle");
  TMDIChild& second = Document(30, {3, 20});
  SearchNext();
  EXPECT_EQ(SelectedLine(second), 20);
  EXPECT_EQ(second.Memo1->TopLine(), 20);
}

TEST_F(SearchTest, AMatchComesToTheTopAlsoAfterTheUserScrolled) {
  TMDIChild& child = Document(100, {10, 60});
  Search("needle");
  child.Memo1->LineScroll(40);
  SearchNext();
  EXPECT_EQ(SelectedLine(child), 60);
  EXPECT_EQ(child.Memo1->TopLine(), 60);
}

// A match far along a long line is scrolled into view sideways, its line still at the top; with
// word wrap on, a match on a lower row of a line taller than the view is scrolled into view too.
TEST_F(SearchTest, AMatchFarAlongALongLineIsShown) {
  for (const bool wrap : {false, true}) {
    TMDIChild& child = Document(30, {});
    child.Memo1->SetWordWrap(wrap);
    child.Memo1->Lines().Put(20, std::string(wrap ? 200000 : 5000, 'w') + " a Needle");
    Settle();
    Search("needle");
    EXPECT_EQ(SelectedLine(child), 20) << wrap;
    const QRect match = child.Memo1->PosRect(child.Memo1->SelStart());
    EXPECT_TRUE(!match.isNull() && child.Memo1->viewport()->rect().contains(match)) << wrap;
    if (!wrap) {
      EXPECT_EQ(child.Memo1->TopLine(), 20);
    }
    child.Memo1->SetModified(false);
    child.close();
    Settle();
  }
}

TEST_F(SearchTest, TheDialogOutlivesTheLastDocumentAndThenFindsNothingQuietly) {
  TMDIChild& child = Document(3, {1});
  form->Item("Sk1")->trigger();
  child.Memo1->SetModified(false);
  child.close();
  Settle();
  ASSERT_EQ(form->ChildCount(), 0);
  ASSERT_TRUE(dialogs.Find()->IsOpen());
  dialogs.Find()->SetText("needle");
  dialogs.Find()->PressFindNext();
  form->SpeedButton9Click();
  form->SpeedButton8Click();
  EXPECT_TRUE(dialogs.Find()->IsOpen());
  EXPECT_EQ(dialogs.Find()->ShowCount(), 1);
  EXPECT_THAT(dialogs.Shown(), IsEmpty());
}

}  // namespace
}  // namespace kestal::testing
