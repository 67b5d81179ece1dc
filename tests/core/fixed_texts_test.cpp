// The fixed texts, byte for byte.
#include "core/fixed_texts.h"

#include <gtest/gtest.h>

namespace kestal {
namespace {

// The number in a name is one more than the count passed in, so 0 gives 1 and 11 gives 12. The
// StartUp name at 0 carries no number at all.
TEST(FixedTexts, UntitledNamesCountTheOpenWindows) {
  EXPECT_EQ(UntitledName(UntitledKind::StartUp, 0), "No name");
  EXPECT_EQ(UntitledName(UntitledKind::New, 0), "No name 1");
  EXPECT_EQ(UntitledName(UntitledKind::New, 4), "No name 5");
  EXPECT_EQ(UntitledName(UntitledKind::NewHtml, 0), "New.htm 1");
  EXPECT_EQ(UntitledName(UntitledKind::NewHtml, 11), "New.htm 12");
}

TEST(FixedTexts, HtmlSkeletonLinesHaveTheirExactLengths) {
  // One entry per skeleton line, in order. The loop is bounded by HtmlSkeleton alone, so a line
  // added there needs its length added here too.
  const std::size_t lengths[] = {6, 6, 16, 34, 35, 7, 6, 2, 7, 7};
  for (std::size_t i = 0; i < HtmlSkeleton.size(); ++i) {
    EXPECT_EQ(HtmlSkeleton[i].size(), lengths[i]) << HtmlSkeleton[i];
  }
  EXPECT_EQ(HtmlSkeleton[3], R"(<META NAME="Author" CONTENT="   ">)");
  EXPECT_EQ(HtmlSkeleton[4], R"(<META NAME="KeyWords" CONTENT="  ">)");
  // Two spaces, matching the length 2 at index 7.
  EXPECT_EQ(HtmlSkeleton[7], "  ");
}

TEST(FixedTexts, SystemFilesInOpeningOrder) {
  EXPECT_EQ(SystemFileList[0], R"(c:\windows\system.ini)");
  EXPECT_EQ(SystemFileList[1], R"(c:\windows\win.ini)");
  EXPECT_EQ(SystemFileList[2], R"(c:\config.sys)");
  EXPECT_EQ(SystemFileList[3], R"(c:\autoexec.bat)");
}

}  // namespace
}  // namespace kestal
