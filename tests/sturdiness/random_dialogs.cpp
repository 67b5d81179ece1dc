/*
 * Answers dialogs at random by putting a freshly drawn reply into the ScriptedDialogs queue and
 * forwarding the same call, which takes that reply at once. The queue must be empty when a dialog
 * comes in, since an older reply would be taken first and the new one left over. The draws come
 * from the caller's generator, so a run repeats only if the seed and the order of draws stay the
 * same.
 */
#include "tests/sturdiness/random_dialogs.h"

namespace kestal::testing {

Answer RandomDialogs::Ask(const std::string& title, const std::string& text) {
  static constexpr Answer kAnswers[] = {Answer::Yes, Answer::No, Answer::Cancel};
  scripted_.AnswerAsk(kAnswers[random_() % 3]);
  return scripted_.Ask(title, text);
}

Answer RandomDialogs::AskYesNo(const std::string& title, const std::string& text,
                               Answer preferred) {
  // AskYesNo is recorded as kind Ask, so AnswerAsk serves it too.
  scripted_.AnswerAsk(OneIn(2) ? Answer::Yes : Answer::No);
  return scripted_.AskYesNo(title, text, preferred);
}

void RandomDialogs::ShowMessage(const std::string& title, const std::string& text) {
  scripted_.AcknowledgeMessage();
  scripted_.ShowMessage(title, text);
}

void RandomDialogs::ShowError(const std::string& title, const std::string& text) {
  scripted_.AcknowledgeError();
  scripted_.ShowError(title, text);
}

std::string RandomDialogs::AskPassword(const std::string& title, const std::string& prompt) {
  // Pick takes a remainder by the list's size, so choices_.passwords must not be empty.
  if (OneIn(5))
    scripted_.CancelPassword();
  else
    scripted_.AnswerPassword(Pick(choices_.passwords));
  return scripted_.AskPassword(title, prompt);
}

bool RandomDialogs::OpenFile(FileDialogState& state) {
  // Filter indexes run from 1 to 6, as 0 would leave the shown entry in place.
  if (OneIn(6))
    scripted_.CancelOpenFile();
  else
    scripted_.ChooseOpenFile(Pick(choices_.openNames), 1 + static_cast<int>(random_() % 6));
  return scripted_.OpenFile(state);
}

bool RandomDialogs::SaveFile(FileDialogState& state) {
  if (OneIn(6))
    scripted_.CancelSaveFile();
  else
    scripted_.ChooseSaveFile(Pick(choices_.saveNames), 1 + static_cast<int>(random_() % 5));
  return scripted_.SaveFile(state);
}

bool RandomDialogs::Print(QPrinter& printer) {
  if (OneIn(2))
    scripted_.CancelPrint();
  else
    scripted_.PrintToPdf(choices_.pdfPath);
  return scripted_.Print(printer);
}

std::unique_ptr<FindDialog> RandomDialogs::CreateFindDialog(QWidget* owner) {
  return scripted_.CreateFindDialog(owner);
}

}  // namespace kestal::testing
