// Joining command-line arguments back into file names.
#include "core/command_line.h"

#include <gtest/gtest.h>

namespace kestal {
namespace {

using Names = std::vector<std::string>;

struct JoinCase {
  const char* name;
  Names arguments;
  Names expected;
  CommandLineRules rules = {};
};

TEST(CommandLine, JoinsArgumentsIntoNames) {
  const CommandLineRules posix{.rootedPathStartsName = true};
  const JoinCase cases[] = {
      {"no arguments", {}, {}},
      {"spaces in a name",
       {R"(C:\My)", R"(Documents\Letter.txt)"},
       {R"(C:\My Documents\Letter.txt)"}},
      {"two drives", {R"(C:\a.txt)", R"(D:\b.txt)"}, {R"(C:\a.txt)", R"(D:\b.txt)"}},
      {"relative name glued", {R"(C:\a.txt)", "b.txt"}, {R"(C:\a.txt b.txt)"}},
      {"leading relative name ignored", {"readme.txt", R"(C:\b.txt)"}, {R"(C:\b.txt)"}},
      {"only a relative name", {"readme.txt"}, {}},
      {"quoted name with spaces", {R"(C:\My Documents\a.txt)"}, {R"(C:\My Documents\a.txt)"}},
      {"drive-relative name", {"C:letter.txt"}, {"C:letter.txt"}},
      {"one character", {"C:\\a", "x"}, {"C:\\a x"}},
      {"colon first", {":a", "C:x", ":b"}, {"C:x :b"}},
      {"rooted path glued by default", {"C:\\a", "/home/b.txt"}, {"C:\\a /home/b.txt"}},
      {"rooted path ignored by default", {"/home/b.txt"}, {}},
      {"rooted paths start names",
       {"/home/My", "File.txt", "/tmp/b"},
       {"/home/My File.txt", "/tmp/b"},
       posix},
      {"both rules", {"rel", "/a", "C:\\b", "c"}, {"/a", "C:\\b c"}, posix},
  };
  for (const JoinCase& c : cases) {
    EXPECT_EQ(JoinCommandLine(c.arguments, c.rules), c.expected) << c.name;
  }
}

// What the joining leaves out is exactly what comes before the first name.
TEST(CommandLine, NamesTheArgumentsItLeavesOut) {
  const CommandLineRules posix{.rootedPathStartsName = true};
  const struct {
    const char* name;
    Names arguments;
    Names ignored;
    CommandLineRules rules = {};
  } cases[] = {
      {"no arguments", {}, {}},
      {"only relative names", {"notes.txt", "b c"}, {"notes.txt", "b c"}},
      {"before a drive", {"readme.txt", R"(C:.txt)", "x"}, {"readme.txt"}},
      {"glued after a name", {R"(C:.txt)", "b.txt"}, {}},
      {"rooted path by default", {"/home/b.txt"}, {"/home/b.txt"}},
      {"rooted path starts a name", {"rel", "--help", "/a", "b"}, {"rel", "--help"}, posix},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IgnoredArguments(c.arguments, c.rules), c.ignored) << c.name;
  }
}

// Arguments past the thirtieth are used like the others: no name is cut short or dropped.
TEST(CommandLine, UsesEveryArgumentPastThirty) {
  Names arguments;
  for (int i = 0; i < 29; ++i) arguments.push_back("C:\\f" + std::to_string(i));
  arguments.push_back(R"(C:\My)");
  arguments.push_back("Documents.txt");
  for (int i = 0; i < 10; ++i) arguments.push_back("D:\\g" + std::to_string(i));
  const Names names = JoinCommandLine(arguments);
  ASSERT_EQ(names.size(), 40u);
  EXPECT_EQ(names[29], R"(C:\My Documents.txt)");
  EXPECT_EQ(names[39], R"(D:\g9)");
}

}  // namespace
}  // namespace kestal
