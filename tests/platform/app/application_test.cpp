// The application object: the error box rule, Run() with every kind of exception, messages, hints.
#include "platform/application.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>

#include "core/errors.h"
#include "tests/support/scripted_dialogs.h"

namespace kestal {
namespace {

using testing::DialogIcon;
using testing::DialogKind;
using testing::ScriptedDialogs;

// The last byte decides. "-" is 0x2D and "." is 0x2E, so neither gets a full stop, while "/" is
// 0x2F and does. The final byte of the accented case, 0xA9, has to be compared as unsigned: as a
// signed char it would be negative and sort before the full stop. An empty message has no last
// byte and stays empty.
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
  // The space at the end of the title is deliberate test data: the boxes must show the title
  // unchanged, not trimmed.
  ApplicationTest() { app.SetTitle("Kestal Notepad "); }

  // Takes the dialogs as a parameter so that a test with its own set can use it too. The count is
  // asserted first because Last() needs a box to have been shown.
  static void ExpectErrorBox(const ScriptedDialogs& dialogs, const std::string& text) {
    ASSERT_EQ(dialogs.Shown().size(), 1u);
    const auto& shown = dialogs.Last();
    EXPECT_EQ(shown.kind, DialogKind::Error);
    EXPECT_EQ(shown.icon, DialogIcon::Stop);
    EXPECT_EQ(shown.title, "Kestal Notepad ");
    EXPECT_EQ(shown.text, text);
  }

  // Declared before app, because members are constructed in order of declaration and app is built
  // from it.
  ScriptedDialogs dialogs;
  Application app{dialogs};
};

// Whatever a handler throws ends in the error box, with the system's own message, a clear one for
// a lack of memory, any standard exception's text, or a general one for anything else.
TEST_F(ApplicationTest, RunShowsEveryKindOfExceptionInTheErrorBox) {
  const struct {
    const char* kind;
    std::function<void()> handler;
    std::string shown;
  } cases[] = {
      {"the system's own error", [] { throw FileOpenError("c:\\config.sys"); },
       "Cannot open file c:\\config.sys."},
      {"out of memory", [] { throw std::bad_alloc(); }, "Out of memory."},
      {"a standard exception", [] { throw std::out_of_range("Index out of range"); },
       "Index out of range."},
      {"of unknown type", [] { throw 42; }, "An unexpected error occurred."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    // Each case gets fresh dialogs and a fresh application, so the check for exactly one box is
    // not upset by the cases before it.
    ScriptedDialogs caseDialogs;
    Application caseApp{caseDialogs};
    caseApp.SetTitle("Kestal Notepad ");
    // The answer to the box is scripted before Run(), since the box appears during that call.
    caseDialogs.AcknowledgeError();
    caseApp.Run(c.handler);
    ExpectErrorBox(caseDialogs, c.shown);
  }
}

// The first handler raises steps to 1 before it throws, and that change stays; the second raises
// it to 2. Only one answer is scripted and one box expected, so the second Run() must show
// nothing.
TEST_F(ApplicationTest, RunKeepsWhatTheHandlerDidAndGoesOn) {
  int steps = 0;
  dialogs.AcknowledgeError();
  app.Run([&] {
    ++steps;
    throw FileCreateError("/nowhere/a.txt");
  });
  app.Run([&] { ++steps; });
  EXPECT_EQ(steps, 2);
  ExpectErrorBox(dialogs, "Cannot create file /nowhere/a.txt.");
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

// The handler gets no argument and reads Hint() itself, so the new text must already be stored
// when it is called. Three calls give two entries: the repeated text is no change, but clearing
// the hint is one.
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
