// The file commands: New and New HTML captions, the HTML skeleton, Open and its dialog's memory,
// which Save asks for a name, and System files stopping at the first file that fails.
#include <QAction>
#include <QToolButton>
#include <filesystem>
#include <ostream>
#include <string>

#include "core/encoded_document.h"
#include "core/fixed_texts.h"
#include "core/memory_line_list.h"
#include "platform/text/text_control.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/scoped_env.h"

namespace kestal::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Drives the file commands through the main window's real buttons and menu items and checks window
// captions, document text, the HasFile flag and the bytes written to disk. The dialogs are
// scripted: a test queues its answers on the dialogs object, runs a command through Click or
// Trigger, then reads from Shown which dialogs came up and in what state. FileCommandsTest
// supplies the shown main window and those two helpers. SystemFilesTest builds on it with a drive
// of its own, so the fixed system file names lead to files the test has written.
constexpr const char* kOpenFilter =
    "Text files(*.txt)|*.txt|HTML (*.htm)|*.htm|HTML2(*.html)|*.html|All files(*.*)|*.*|Batch "
    "files(*.bat)|*.bat|Ini files (*.ini)|*.ini";

class FileCommandsTest : public ShellTest {
 protected:
  void SetUp() override { ShowMain(); }

  // A dialog comes up while the click is being handled, so its answer must be queued before this
  // call. Settle follows so that the assertions see the finished state.
  void Click(const char* button) {
    form->Button(button)->click();
    Settle();
  }
  void Trigger(const char* item) {
    form->Item(item)->trigger();
    Settle();
  }
};

struct CaptionCase {
  const char* label;
  const char* button;
  int openBefore;
  const char* caption;
  // GoogleTest finds this friend by argument-dependent lookup and prints the label for a failing
  // case instead of the raw bytes of the struct.
  friend void PrintTo(const CaptionCase& c, std::ostream* os) { *os << c.label; }
};

class NewCaptionTest : public FileCommandsTest,
                       public ::testing::WithParamInterface<CaptionCase> {};

TEST_P(NewCaptionTest, CaptionCountsTheOpenWindowsPlusOne) {
  // The windows opened beforehand carry a caption of another form, which shows that the number
  // comes from the count of open windows and not from earlier "No name" captions: three of them
  // give "No name 4".
  for (int i = 0; i < GetParam().openBefore; ++i) form->OpenChild(true, "other");
  Click(GetParam().button);
  ASSERT_EQ(form->ChildCount(), GetParam().openBefore + 1);
  EXPECT_EQ(form->ActiveChild()->Caption(), GetParam().caption);
  EXPECT_FALSE(form->ActiveChild()->HasFile);
}

INSTANTIATE_TEST_SUITE_P(
    , NewCaptionTest,
    ::testing::Values(CaptionCase{"TextFirst", "SpeedButton3", 0, "No name 1"},
                      CaptionCase{"TextAfterThree", "SpeedButton3", 3, "No name 4"},
                      CaptionCase{"HtmlFirst", "SpeedButton12", 0, "New.htm 1"},
                      CaptionCase{"HtmlAfterTwo", "SpeedButton12", 2, "New.htm 3"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(FileCommandsTest, NewHtmlSavedAtOnceAsksForANameAndWritesTenLinesEachEndedByABreak) {
  Click("SpeedButton12");
  TMDIChild& child = *form->ActiveChild();
  const LineList& lines = child.Memo1->Lines();
  // Fatal on a mismatch, because the loop below reads ten lines by index.
  ASSERT_EQ(lines.Count(), 10);
  for (LineIndex i = 0; i < 10; ++i) EXPECT_EQ(lines.Get(i), HtmlSkeleton[i]) << i;

  const std::string path = dir.File("page.htm");
  dialogs.ChooseSaveFile(path);
  Trigger("FileSaveItem");
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_EQ(dialogs.Last().kind, DialogKind::SaveFile);
  // The break is added after the tenth line too, so a file that ends without one fails the
  // comparison.
  std::string expected;
  for (std::string_view line : HtmlSkeleton) expected += std::string(line) + "\r\n";
  EXPECT_EQ(TempDir::Read(path), expected);
  EXPECT_EQ(child.Caption(), path);
}

// The menu Save and the toolbar Save write to the document's file; only Save as asks again.
TEST_F(FileCommandsTest, OnlySaveAsAsksForANameOnceTheDocumentHasAFile) {
  Type(NewDocument(), "v1");
  const std::string first = dir.File("first.txt");
  dialogs.ChooseSaveFile(first);
  Click("SaveBtn");
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_EQ(TempDir::Read(first), "v1");

  TMDIChild& child = *form->ActiveChild();
  // Typed text lands in front of what is there: "v1" becomes "av1", then "bav1" after the second
  // Type.
  Type(child, "a");
  Click("SaveBtn");
  Type(child, "b");
  Trigger("FileSaveItem");
  // Still the one dialog from the first save, so neither the button nor the menu item asked again.
  EXPECT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_EQ(TempDir::Read(first), "bav1");

  const std::string second = dir.File("second.txt");
  dialogs.ChooseSaveFile(second);
  Trigger("FileSaveAsItem");
  ASSERT_EQ(dialogs.Shown().size(), 2u);
  // Save as starts with an empty name even though the document already has first.txt.
  EXPECT_EQ(dialogs.Last().state.fileName, "");
  EXPECT_EQ(child.Caption(), second);
  EXPECT_EQ(TempDir::Read(second), "bav1");
}

TEST_F(FileCommandsTest, OpenDialogKeepsTheFilterAndTheNameLastChosen) {
  const std::string page = dir.Write("page.html", "<p>");
  // The index counts the label and pattern pairs of the filter from 1, so 3 is "HTML2(*.html)".
  dialogs.ChooseOpenFile(page, 3);
  Click("OpenBtn");
  // Cancelling lets the second dialog record its starting state without opening another window.
  dialogs.CancelOpenFile();
  Trigger("FileOpenItem");

  ASSERT_EQ(dialogs.Shown().size(), 2u);
  const FileDialogState& first = dialogs.Shown()[0].state;
  EXPECT_EQ(dialogs.Shown()[0].kind, DialogKind::OpenFile);
  EXPECT_EQ(first.title, "");
  EXPECT_EQ(first.filter, kOpenFilter);
  EXPECT_EQ(first.filterIndex, 1);
  EXPECT_EQ(first.fileName, "");
  EXPECT_EQ(first.defaultExt, "");
  const FileDialogState& second = dialogs.Shown()[1].state;
  EXPECT_EQ(second.filterIndex, 3);
  EXPECT_EQ(second.fileName, page);
  EXPECT_THAT(Captions(), ElementsAre(page));
  EXPECT_EQ(Text(*form->ActiveChild()), "<p>");
  EXPECT_TRUE(form->ActiveChild()->HasFile);
}

TEST_F(FileCommandsTest, OpeningAMissingFileReportsItAndLeavesAnEmptyWindow) {
  const std::string missing = dir.File("typed name.txt");
  dialogs.ChooseOpenFile(missing);
  dialogs.AcknowledgeError();
  Click("OpenBtn");
  ASSERT_EQ(dialogs.Shown().size(), 2u);
  EXPECT_EQ(dialogs.Last().kind, DialogKind::Error);
  EXPECT_EQ(dialogs.Last().title, "Kestal Notepad ");
  EXPECT_EQ(dialogs.Last().text, "Cannot open file " + missing + ".");
  EXPECT_THAT(Captions(), ElementsAre(missing));
  EXPECT_EQ(Text(*form->ActiveChild()), "");
  // The caption already shows the path, but a failed load must not mark the document as having a
  // file.
  EXPECT_FALSE(form->ActiveChild()->HasFile);
}

TEST_F(FileCommandsTest, OpeningAnOpenFileAgainGivesASecondWindow) {
  const std::string path = dir.Write("twice.txt", "same");
  dialogs.ChooseOpenFile(path);
  Click("OpenBtn");
  // Both windows have the same caption and text, so the pointer is what tells them apart.
  TMDIChild* first = form->ActiveChild();
  dialogs.ChooseOpenFile(path);
  Click("OpenBtn");
  EXPECT_THAT(Captions(), ElementsAre(path, path));
  EXPECT_NE(form->ActiveChild(), first);
  EXPECT_EQ(Text(*form->ActiveChild()), "same");
}

TEST_F(FileCommandsTest, SaveWithoutADocumentDoesNothing) {
  // Called directly, since triggering a disabled action would do nothing and the test would pass
  // without running the handler.
  form->FileSaveItemClick();
  EXPECT_THAT(dialogs.Shown(), IsEmpty());
}

// A drive C of its own under a temporary Wine prefix holding the four system files.
class SystemFilesTest : public FileCommandsTest {
 protected:
  SystemFilesTest() {
    for (std::size_t i = 0; i < SystemFileList.size(); ++i)
      dir.Write(kFiles[i], "file " + std::to_string(i) + "\r\n");
  }

  // Runs parallel to SystemFileList: entry i is where the file with fixed name i lies under the
  // prefix. Keep both in the same order, as the tests use one index for both.
  static constexpr const char* kFiles[] = {"drive_c/windows/system.ini", "drive_c/windows/win.ini",
                                           "drive_c/config.sys", "drive_c/autoexec.bat"};
  ScopedEnv prefix{"WINEPREFIX", dir.Path().string()};
};

TEST_F(SystemFilesTest, AllFourOpenInOrderWithTheirFixedNames) {
  Click("SpeedButton4");
  EXPECT_THAT(Captions(), ElementsAreArray(SystemFileList));
  const std::vector<TMDIChild*> children = form->Children();
  for (std::size_t i = 0; i < children.size(); ++i) {
    // The break written at the end of each file does not show up in the text.
    EXPECT_EQ(Text(*children[i]), "file " + std::to_string(i));
    EXPECT_TRUE(children[i]->HasFile);
  }
  EXPECT_EQ(form->ActiveChild(), children.back());
  EXPECT_THAT(dialogs.Shown(), IsEmpty());
}

class SystemFileMissingTest : public SystemFilesTest, public ::testing::WithParamInterface<int> {};

// The missing file keeps an empty window with its name; the files after it are not opened.
TEST_P(SystemFileMissingTest, TheFirstFileThatFailsEndsTheCommand) {
  const int missing = GetParam();
  std::filesystem::remove(dir.File(kFiles[missing]));
  dialogs.AcknowledgeError();
  Trigger("Systemfiler1");
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_EQ(dialogs.Last().text, "Cannot open file " + std::string(SystemFileList[missing]) + ".");
  EXPECT_THAT(Captions(),
              ElementsAreArray(SystemFileList.begin(), SystemFileList.begin() + missing + 1));
  EXPECT_EQ(Text(*form->ActiveChild()), "");
  EXPECT_FALSE(form->ActiveChild()->HasFile);
}

// One case for each position in the list, from a failure that leaves one window to a failure at
// the last file, after three have opened.
INSTANTIATE_TEST_SUITE_P(, SystemFileMissingTest, ::testing::Values(0, 1, 2, 3));

TEST_F(SystemFilesTest, AnEncodedSystemFileIsNotOfferedDecoding) {
  MemoryLineList encoded;
  encoded.Add("[boot]");
  EncodeDocument(encoded, MakeKey("pw"));
  // Replaces the plain system.ini written by the constructor with the encoded lines.
  encoded.SaveToFile(dir.File(kFiles[0]));
  Click("SpeedButton4");
  // The encoded file does not count as a failure, so the three after it still open.
  EXPECT_EQ(form->ChildCount(), 4);
  EXPECT_TRUE(IsEncoded(form->Children()[0]->Memo1->Lines()));
  EXPECT_THAT(dialogs.Shown(), IsEmpty());
}

}  // namespace
}  // namespace kestal::testing
