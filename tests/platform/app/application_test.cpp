// The application object: the error box rule, Run() with every kind of exception, messages, hints.
#include "platform/application.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include "core/errors.h"
#include "tests/support/scripted_dialogs.h"

namespace kestal {
namespace {

using testing::DialogIcon;
using testing::DialogKind;
using testing::ScriptedDialogs;

TEST(ErrorBoxText, AddsAFullStopOnlyAfterACharacterThatSortsAfterIt) {
  const struct {
    std::string message, shown;
  } cases[] = {
      {"Cannot open file a.txt", "Cannot open file a.txt."},
      {"Cannot open file c:\\", "Cannot open file c:\\."},
      {"Saved.", "Saved."},
      {"", ""},
      {"trailing space ", "trailing space "},
      {"comma,", "comma,"},
      {"dash-", "dash-"},
      {"bang!", "bang!"},
      {"paren)", "paren)"},
      {"slash/", "slash/."},
      {"digit 7", "digit 7."},
      {"question?", "question?."},
      {"name ~", "name ~."},
      {"caf\xC3\xA9", "caf\xC3\xA9."},  // bytes above 0x7F sort after "."
  };
  for (const auto& c : cases) EXPECT_EQ(ErrorBoxText(c.message), c.shown) << c.message;
}

class ApplicationTest : public ::testing::Test {
 protected:
  ApplicationTest() { app.SetTitle("Kestal Notepad "); }

  void ExpectErrorBox(const std::string& text) {
    ASSERT_EQ(dialogs.Shown().size(), 1u);
    const auto& shown = dialogs.Last();
    EXPECT_EQ(shown.kind, DialogKind::Error);
    EXPECT_EQ(shown.icon, DialogIcon::Stop);
    EXPECT_EQ(shown.title, "Kestal Notepad ");
    EXPECT_EQ(shown.text, text);
  }

  ScriptedDialogs dialogs;
  Application app{dialogs};
};

TEST_F(ApplicationTest, RunShowsTheSystemsOwnErrorsWithTheirMessage) {
  dialogs.AcknowledgeError();
  app.Run([] { throw FileOpenError("c:\\config.sys"); });
  ExpectErrorBox("Cannot open file c:\\config.sys.");
}

TEST_F(ApplicationTest, RunShowsOutOfMemoryClearly) {
  dialogs.AcknowledgeError();
  app.Run([] { throw std::bad_alloc(); });
  ExpectErrorBox("Out of memory.");
}

TEST_F(ApplicationTest, RunShowsAnyStandardException) {
  dialogs.AcknowledgeError();
  app.Run([] { throw std::out_of_range("Index out of range"); });
  ExpectErrorBox("Index out of range.");
}

TEST_F(ApplicationTest, RunShowsExceptionsOfUnknownType) {
  dialogs.AcknowledgeError();
  app.Run([] { throw 42; });
  ExpectErrorBox("An unexpected error occurred.");
}

TEST_F(ApplicationTest, RunKeepsWhatTheHandlerDidAndGoesOn) {
  int steps = 0;
  dialogs.AcknowledgeError();
  app.Run([&] {
    ++steps;
    throw FileCreateError("/nowhere/a.txt");
  });
  app.Run([&] { ++steps; });
  EXPECT_EQ(steps, 2);
  ExpectErrorBox("Cannot create file /nowhere/a.txt.");
}

TEST_F(ApplicationTest, ShowMessageIsPlainAndCarriesTheApplicationTitle) {
  dialogs.AcknowledgeMessage();
  app.ShowMessage("Text no found");
  const auto& shown = dialogs.Last();
  EXPECT_EQ(shown.kind, DialogKind::Message);
  EXPECT_EQ(shown.icon, DialogIcon::None);
  EXPECT_EQ(shown.title, "Kestal Notepad ");
  EXPECT_EQ(shown.text, "Text no found");  // no full stop: that rule is the error box's alone
}

TEST_F(ApplicationTest, HintHandlerHearsOfEachChangeOnce) {
  std::vector<std::string> heard;
  app.onHint = [&] { heard.push_back(app.Hint()); };
  app.SetHint("Open a document from the disk");
  app.SetHint("Open a document from the disk");
  app.SetHint("");
  EXPECT_EQ(heard, (std::vector<std::string>{"Open a document from the disk", ""}));
}

}  // namespace
}  // namespace kestal
