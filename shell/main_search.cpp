// The search commands: Search brings the document to its first line, starts the search again
// from the top and shows the find dialog; Find Next and Search next run one search step.
#include "core/line_search.h"
#include "platform/text/text_control.h"
#include "shell/child_win.h"
#include "shell/main_form.h"

namespace kestal {

FindDialog& TMainForm::FindDialog1() {
  if (!findDialog1_) {
    findDialog1_ = app_.dialogs().CreateFindDialog(this);
    findDialog1_->onFindNext = [this] { app_.Run([this] { FindDialog1Find(); }); };
  }
  return *findDialog1_;
}

void TMainForm::SpeedButton8Click() {
  TMDIChild* child = ActiveChild();
  if (!child) return;
  child->Memo1->LineScroll(-child->Memo1->Lines().Count());
  ResetSearch(searchState_);
  FindDialog1().Show();
}

void TMainForm::FindDialog1Find() {
  SearchStep();
}

void TMainForm::SpeedButton9Click() {
  SearchStep();
}

// The match is selected and its line scrolled to the top of the view. The scroll is measured
// from the view's actual top line, not from where the search last left it: the user may have
// scrolled, another document may be active, or the view may have stopped at the end of the text,
// and a match scrolled out of sight would be shown to nobody. For the same reason the view then
// follows the caret sideways, and down to a wrapped line's lower rows. A long scan runs on a
// worker thread, so the windows keep being painted while keys wait.
void TMainForm::SearchStep() {
  TMDIChild* child = ActiveChild();
  if (!child) return;
  TextControl& memo = *child->Memo1;
  const std::string findText = FindDialog1().FindText();
  const std::optional<SearchMatch> match =
      FindNext(searchState_, memo.Lines(), findText,
               [&memo](const std::function<void()>& work) { memo.RunStoreWork(work); });
  if (!match) {
    app_.ShowMessage("Text no found");
    return;
  }
  if (FindDialog1().IsOpen()) FindDialog1().Close();
  memo.activateWindow();
  memo.setFocus();
  memo.SetSelStart(match->MatchOffset);
  memo.SetSelLength(static_cast<TextPos>(findText.size()));
  memo.LineScroll(match->MatchLine - memo.TopLine());
  memo.ScrollCaret();
}

}  // namespace kestal
