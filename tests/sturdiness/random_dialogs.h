// Dialogs answered at random: each dialog the editor shows gets an answer of its own kind queued on
// the scripted dialogs just before it is shown, so every dialog is recorded and none is left
// unanswered.
#pragma once

#include <random>
#include <string>
#include <vector>

#include "tests/support/scripted_dialogs.h"

namespace kestal::testing {

class RandomDialogs : public Dialogs {
 public:
  struct Choices {
    std::vector<std::string> openNames;
    std::vector<std::string> saveNames;
    std::vector<std::string> passwords;
    std::string pdfPath;
  };

  RandomDialogs(ScriptedDialogs& scripted, std::mt19937_64& random, Choices choices)
      : scripted_(scripted), random_(random), choices_(std::move(choices)) {}

  Answer Ask(const std::string& title, const std::string& text) override;
  Answer AskYesNo(const std::string& title, const std::string& text, Answer preferred) override;
  void ShowMessage(const std::string& title, const std::string& text) override;
  void ShowError(const std::string& title, const std::string& text) override;
  std::string AskPassword(const std::string& title, const std::string& prompt) override;
  bool OpenFile(FileDialogState& state) override;
  bool SaveFile(FileDialogState& state) override;
  bool Print(QPrinter& printer) override;
  std::unique_ptr<FindDialog> CreateFindDialog(QWidget* owner) override;

 private:
  bool OneIn(unsigned n) { return random_() % n == 0; }
  const std::string& Pick(const std::vector<std::string>& from) {
    return from[random_() % from.size()];
  }

  ScriptedDialogs& scripted_;
  std::mt19937_64& random_;
  Choices choices_;
};

}  // namespace kestal::testing
