// What the editor writes on its terminal before any window.
#include "shell/terminal.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace kestal {
namespace {

using Arguments = std::vector<std::string>;

// An answer needs exactly one argument, spelled exactly so. Two options together, an option after
// a name, "-h" and "--HELP" all count as names, and nothing may be written for them.
TEST(TerminalTest, ASoleHelpOrVersionIsAnsweredAndAnythingElseIsNames) {
  const struct {
    Arguments arguments;
    bool answered;
    std::string out;
  } cases[] = {
      {{"--help"},
       true,
       "Usage: kestal-notepad [name...]\n"
       "       kestal-notepad --help | --version\n"},
      {{"--version"}, true, "Kestal Notepad 1.1\n"},
      {{}, false, ""},
      {{"--help", "--version"}, false, ""},
      {{"/tmp/a", "--help"}, false, ""},
      {{"-h"}, false, ""},
      {{"--HELP"}, false, ""},
  };
  for (const auto& c : cases) {
    // A fresh stream for each case shows that an unanswered request wrote nothing at all.
    std::ostringstream out;
    EXPECT_EQ(AnswerInfoRequest(c.arguments, out), c.answered)
        << ::testing::PrintToString(c.arguments);
    EXPECT_EQ(out.str(), c.out) << ::testing::PrintToString(c.arguments);
  }
}

// Only arguments before the first one that starts with "/" or a drive letter are reported, since
// later ones are parts of that name. In the last case "My Letter.txt" and "x" get a line each,
// while "z" belongs to "/tmp/y" and stays silent.
TEST(TerminalTest, EachArgumentThatOpensNothingIsNamedOnItsOwnLineWithTheHint) {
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
    // The whole output is compared, so the order of the lines and the closing line break count
    // too.
    EXPECT_EQ(err.str(), c.err) << ::testing::PrintToString(c.arguments);
  }
}

}  // namespace
}  // namespace kestal
