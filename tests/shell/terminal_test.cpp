// What the editor writes on its terminal before any window.
#include "shell/terminal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace kestal {
namespace {

using Arguments = std::vector<std::string>;

TEST(TerminalTest, ASoleHelpOrVersionIsAnsweredAndAnythingElseIsNames) {
  // Where answered is false, out must stay empty as well, so a request that is turned down prints
  // nothing. The option has to be the sole argument and spelled exactly: two options together, an
  // option after a path, "-h" and "--HELP" are all turned down.
  const struct {
    Arguments arguments;
    bool answered;
    std::string out;
  } cases[] = {
      {{"--version"}, true, "Kestal Notepad 1.1\n"},
      {{}, false, ""},
      {{"--help", "--version"}, false, ""},
      {{"/tmp/a", "--help"}, false, ""},
      {{"-h"}, false, ""},
      {{"--HELP"}, false, ""},
  };
  for (const auto& c : cases) {
    std::ostringstream out;
    EXPECT_EQ(AnswerInfoRequest(c.arguments, out), c.answered)
        << ::testing::PrintToString(c.arguments);
    EXPECT_EQ(out.str(), c.out) << ::testing::PrintToString(c.arguments);
  }
}

// The usage says how arguments become names, with the same hint as the line for an argument that
// opens nothing.
TEST(TerminalTest, HelpGivesTheUsageTheJoiningOfNamesAndTheHint) {
  std::ostringstream out;
  ASSERT_TRUE(AnswerInfoRequest(Arguments{"--help"}, out));
  const std::string help = out.str();
  EXPECT_TRUE(
      help.starts_with("Usage: kestal-notepad [name...]\n"
                       "       kestal-notepad --help | --version\n"))
      << help;
  // The help text is broken into lines, so newlines become spaces and a phrase is found even where
  // it runs over a line end.
  std::string flowing = help;
  std::replace(flowing.begin(), flowing.end(), '\n', ' ');
  std::ostringstream err;
  ReportIgnoredArguments(Arguments{"notes.txt"}, err);
  const std::string line = err.str();
  // The hint is cut from a real report, which keeps the two texts from drifting apart. The
  // report's final newline is left out of the search, since flowing has none.
  const std::string hint = line.substr(line.find("a name starts"));
  EXPECT_NE(flowing.find(hint.substr(0, hint.size() - 1)), std::string::npos) << help;
  for (const char* part : {"starts a new name", "is added to the name before it after one space",
                           "A name that is not a full path opens nothing"})
    EXPECT_NE(flowing.find(part), std::string::npos) << part;
}

TEST(TerminalTest, EachArgumentThatOpensNothingIsNamedOnItsOwnLineWithTheHint) {
  // An argument joins the name before it when there is one. In the last row "x" follows no full
  // path and is reported on its own, while "z" belongs to "/tmp/y" and is not.
  const struct {
    Arguments arguments;
    std::string err;
  } cases[] = {
      {{}, ""},
      {{"/home/ann/My", "Letter.txt"}, ""},
      {{"C:\\a.txt", "b.txt"}, ""},
      {{"notes.txt"},
       "kestal-notepad: notes.txt: not opened: a name starts with \"/\" or a drive letter; give a "
       "full path, for example \"$PWD/notes.txt\"\n"},
      {{"My Letter.txt", "x", "/tmp/y", "z"},
       "kestal-notepad: My Letter.txt: not opened: a name starts with \"/\" or a drive letter; "
       "give a full path, for example \"$PWD/My Letter.txt\"\n"
       "kestal-notepad: x: not opened: a name starts with \"/\" or a drive letter; give a full "
       "path, for example \"$PWD/x\"\n"},
  };
  for (const auto& c : cases) {
    std::ostringstream err;
    ReportIgnoredArguments(c.arguments, err);
    EXPECT_EQ(err.str(), c.err) << ::testing::PrintToString(c.arguments);
  }
}

}  // namespace
}  // namespace kestal
