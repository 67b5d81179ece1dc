// Start-up: the splash, the files named on the command line, the untitled document.
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/text_file.h"
#include "platform/text/text_control.h"
#include "tests/core/failing_calls.h"
#include "tests/shell/shell_fixture.h"

namespace kestal::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using StartUpTest = ShellTest;

TEST_F(StartUpTest, SplashIsModalWithOkDisabledForItsTimeThenNoNameDocument) {
  bool sawSplash = false;
  bool okEnabled = true;
  bool mainVisible = true;
  // Start does not return while the splash is up, so the look at it is queued beforehand and runs
  // in the splash's own event loop. The three flags begin with the opposite of what is expected,
  // so a timer that never fired fails the test.
  QTimer::singleShot(300, [&] {
    sawSplash = QApplication::activeModalWidget() == about.get();
    okEnabled = about->Button1->isEnabled();
    mainVisible = form->isVisible();
  });
  QElapsedTimer clock;
  clock.start();
  // Start is called directly because the StartUp helper would cut the splash to 20 ms.
  form->Start({});
  const auto elapsed = clock.elapsed();

  EXPECT_TRUE(sawSplash);
  EXPECT_FALSE(okEnabled);
  EXPECT_FALSE(mainVisible);
  EXPECT_FALSE(about->isVisible());
  // Only a lower limit is checked, since a busy machine may take longer.
  EXPECT_GE(elapsed, 1400);
  EXPECT_TRUE(form->isVisible());
  EXPECT_THAT(Captions(), ElementsAre("No name"));
  EXPECT_FALSE(form->ActiveChild()->HasFile);
  EXPECT_THAT(dialogs.Shown(), IsEmpty());
}

TEST_F(StartUpTest, TwoExistingFilesOpenAndTheSecondIsActive) {
  const std::string a = dir.Write("a.txt", "first\r\n");
  const std::string b = dir.Write("b.txt", "second\nline");
  StartUp({a, b});

  EXPECT_THAT(Captions(), ElementsAre(a, b));
  // Windows opened before the main window showed still get the default place and size.
  const QSize area = form->ClientArea()->viewport()->size();
  const std::vector<TMDIChild*> children = form->Children();
  EXPECT_EQ(children[0]->geometry().topLeft(), QPoint(0, 0));
  EXPECT_GT(children[1]->geometry().top(), 0);
  // The second window is cascaded: moved down and to the right by the same amount.
  EXPECT_EQ(children[1]->geometry().top(), children[1]->geometry().left());
  for (const TMDIChild* child : children) {
    // The default size is three quarters of the client area, give or take 30 pixels: in an area
    // 800 wide, a width from 570 to 630 passes.
    EXPECT_NEAR(child->width(), area.width() * 3 / 4, 30);
    EXPECT_NEAR(child->height(), area.height() * 3 / 4, 30);
  }
  TMDIChild* active = form->ActiveChild();
  ASSERT_NE(active, nullptr);
  EXPECT_EQ(active->Caption(), b);
  // The file has a bare LF. The control splits the lines there, and Text joins them with CR LF.
  EXPECT_EQ(Text(*active), "second\r\nline");
  EXPECT_TRUE(active->HasFile);
  EXPECT_FALSE(active->Memo1->Modified());
  EXPECT_THAT(dialogs.Shown(), IsEmpty());
}

// Names that open nothing: each missing one is reported and skipped, the rest still open.
TEST_F(StartUpTest, MissingNamesAndFoldersAreReportedAndSkipped) {
  // The folder exists, yet it must get the same message as a missing file.
  const std::string folder = dir.File("folder");
  std::filesystem::create_directory(folder);
  const std::string present = dir.Write("present.txt", "x");
  const std::string missing = dir.File("missing.txt");
  dialogs.AcknowledgeMessage();
  dialogs.AcknowledgeMessage();
  StartUp({missing, present, folder});

  ASSERT_EQ(dialogs.Shown().size(), 2u);
  EXPECT_EQ(dialogs.Shown()[0].kind, DialogKind::Message);
  EXPECT_EQ(dialogs.Shown()[0].title, "Kestal Notepad ");
  // Messages follow the order of the arguments, and the good name between the two bad ones does
  // not disturb them.
  EXPECT_EQ(dialogs.Shown()[0].text, "File " + missing + " no found");
  EXPECT_EQ(dialogs.Shown()[1].text, "File " + folder + " no found");
  EXPECT_THAT(Captions(), ElementsAre(present));
}

TEST_F(StartUpTest, DriveArgumentsAreJoinedIntoOneName) {
  dialogs.AcknowledgeMessage();
  // After a drive letter the remaining arguments are taken as parts of one name, joined by a
  // space. So there is one message for both, and one acknowledgement is enough.
  StartUp({"C:\\a.txt", "b.txt"});
  EXPECT_EQ(dialogs.Last().text, "File C:\\a.txt b.txt no found");
  EXPECT_THAT(Captions(), IsEmpty());
}

TEST_F(StartUpTest, ArgumentsThatGiveNoNameOpenNothing) {
  // The name starts with neither "/" nor a drive letter, so it is ignored without a dialog. The
  // untitled document does not appear either: that needs an empty argument list, as in the first
  // test.
  StartUp({"readme.txt"});
  EXPECT_THAT(Captions(), IsEmpty());
  EXPECT_THAT(dialogs.Shown(), IsEmpty());
  EXPECT_TRUE(form->isVisible());
  EXPECT_FALSE(form->ComponentEnabled("FileCloseItem"));
}

TEST_F(StartUpTest, DriveNamesAreFoundThroughTheDriveMapAndKeepTheirCaption) {
  dir.Write("wine/drive_c/notes/todo.txt", "buy milk\r\n");
  const std::string prefix = dir.File("wine");
  const char* old = std::getenv("WINEPREFIX");
  const std::string saved = old ? old : "";
  setenv("WINEPREFIX", prefix.c_str(), 1);
  StartUp({"c:\\notes\\todo.txt"});

  EXPECT_THAT(Captions(), ElementsAre("c:\\notes\\todo.txt"));
  TMDIChild& todo = *form->ActiveChild();
  EXPECT_EQ(Text(todo), "buy milk");
  todo.Memo1->Lines().Put(0, "buy bread");
  form->SaveDocument(todo, false);
  // An error names the file as written, not where the drive map found it.
  try {
    form->OpenChild(false, "c:\\notes\\missing.txt");
    ADD_FAILURE() << "no error";
  } catch (const FileOpenError& e) {
    EXPECT_STREQ(e.what(), "Cannot open file c:\\notes\\missing.txt");
  }
  old ? setenv("WINEPREFIX", saved.c_str(), 1) : unsetenv("WINEPREFIX");
  EXPECT_EQ(TempDir::Read(dir.File("wine/drive_c/notes/todo.txt")), "buy bread\r\n");
}

// A name that exists but cannot be read ends the start-up files with the error box; its window
// stays empty and the main window still shows.
TEST_F(StartUpTest, UnreadableFileEndsTheStartUpFiles) {
  const std::string fifo = dir.File("pipe");
  // An ordinary open of a FIFO for reading waits for a writer, and none ever comes here, so the
  // test also shows that start-up does not hang on one.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string after = dir.Write("after.txt", "x");
  dialogs.AcknowledgeError();
  StartUp({fifo, after});

  EXPECT_EQ(dialogs.Last().kind, DialogKind::Error);
  EXPECT_EQ(dialogs.Last().title, "Kestal Notepad ");
  EXPECT_EQ(dialogs.Last().text, "Cannot open file " + fifo + ".");
  EXPECT_EQ(dialogs.Last().icon, DialogIcon::Stop);
  // The window is made before the read fails and keeps the name as its caption. The second file is
  // never tried, although it could be read.
  EXPECT_THAT(Captions(), ElementsAre(fifo));
  EXPECT_FALSE(form->ActiveChild()->HasFile);
  EXPECT_EQ(Text(*form->ActiveChild()), "");
  EXPECT_TRUE(form->isVisible());
}

TEST_F(StartUpTest, AboutCommandHasOkEnabledAndNoTimer) {
  bool okEnabled = false;
  bool timerRunning = true;
  bool stillOpen = false;
  // HelpAboutItemClick does not return while the box is open, so the checks and the click that
  // closes it are queued beforehand.
  QTimer::singleShot(100, [&] {
    okEnabled = about->Button1->isEnabled();
    timerRunning = about->Timer1.isActive();
    stillOpen = QApplication::activeModalWidget() == about.get();
    about->Button1->click();
  });
  ShowMain();
  form->HelpAboutItemClick();
  EXPECT_TRUE(okEnabled);
  EXPECT_FALSE(timerRunning);
  EXPECT_TRUE(stillOpen);
  EXPECT_FALSE(about->isVisible());
}

// A save in place killed before it was done is undone by the next start, which says so once,
// before the files named on the command line are read.
TEST_F(StartUpTest, ASaveCutShortIsSettledAndReportedBeforeTheFilesOpen) {
  const std::string file = dir.Write("doc.txt", "old text");
  // Replacing a file by a rename would part it from its other hard links, so a second link is what
  // calls for a save in place.
  std::filesystem::create_hard_link(file, dir.File("other.txt"));
  int marks[2];
  ASSERT_EQ(pipe(marks), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  // The child begins the save and stops halfway, with the writer still alive and the new text not
  // yet committed.
  if (child == 0) {
    TextFileWriter writer(file);
    writer.Write("new text");
    const char held = 'h';
    // The byte tells the parent that Write has returned, and pause then holds the child until the
    // kill. _exit runs no destructors, so the writer gets no chance to finish or tidy up on this
    // path either.
    _exit(write(marks[1], &held, 1) == 1 && pause() != 0 ? 1 : 2);
  }
  char held = 0;
  // This blocks until the child's byte arrives, so the kill cannot come before the save has begun.
  ASSERT_EQ(read(marks[0], &held, 1), 1);
  kill(child, SIGKILL);
  // Waiting makes sure that the child is gone, and its open files with it, before the editor
  // starts on the same file.
  ASSERT_EQ(waitpid(child, nullptr, 0), child);
  close(marks[0]);
  close(marks[1]);

  dialogs.AcknowledgeMessage();
  StartUp({file});
  // Exactly one dialog: the report on the save. The file itself then opens without a message.
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_EQ(dialogs.Last().kind, DialogKind::Message);
  EXPECT_EQ(dialogs.Last().text,
            "The editor was ended while saving. Each file below holds a whole text again:\n" +
                file + ": its text from before that save");
  EXPECT_EQ(Text(*form->ActiveChild()), "old text");
  const std::filesystem::path notes =
      std::filesystem::path(std::getenv("XDG_STATE_HOME")) / "kestal-notepad/saves";
  // The record of the interrupted save is removed once it is settled, so a later start has nothing
  // to report again.
  EXPECT_TRUE(std::filesystem::is_empty(notes));
}

// A save in place of text over dir's file name (3 MiB of its own before) whose writes past the
// first MiB failed; another program rewrote the file afterwards.
ChildSave FailASaveThenRewrite(const TempDir& dir, const std::string& name,
                               const std::string& text) {
  const std::string file = dir.Write(name, std::string(3 << 20, 'o'));
  // A file of two names is saved in place.
  std::filesystem::create_hard_link(file, file + ".link");
  const ChildSave ended =
      SaveWithFailingCalls(SYS_pwrite64, 3, ArgIs::AtLeast, 1 << 20, EIO, [&file, &text] {
        TextFileWriter writer(file);
        writer.Write(text);
        writer.Commit();
      });
  dir.Write(name, "another program's text");
  return ended;
}

// A save in place that failed part way, onto a file another program has rewritten since: the file
// is left as it is, and the text that was being saved opens as an unsaved document of its name.
TEST_F(StartUpTest, ATextNotSavedOverAFileChangedSinceOpensAsAnUnsavedDocument) {
  const std::string file = dir.File("doc.txt");
  const std::string saved(2 << 20, 'n');
  const ChildSave failed = FailASaveThenRewrite(dir, "doc.txt", saved);
  if (failed == ChildSave::NoFilters) GTEST_SKIP() << "no seccomp filters here";
  ASSERT_EQ(failed, ChildSave::Refused) << "the save did not fail";

  dialogs.AcknowledgeMessage();
  StartUp({});
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_EQ(dialogs.Last().text,
            "The editor was ended while saving. Each file below holds a whole text again:\n" +
                file +
                ": left as it is, since it changed or cannot be written; the text that was being "
                "saved is open as an unsaved document");
  TMDIChild* brought = nullptr;
  for (TMDIChild* window : form->Children()) {
    if (window->Caption() == file) brought = window;
  }
  ASSERT_NE(brought, nullptr);
  EXPECT_TRUE(Text(*brought) == saved);
  EXPECT_TRUE(brought->HasFile);
  EXPECT_TRUE(brought->Memo1->Modified());
  EXPECT_EQ(TempDir::Read(file), "another program's text");
  // This run's recovery holds the text now; the state folder's copy is gone.
  const std::filesystem::path state = std::filesystem::path(std::getenv("XDG_STATE_HOME"));
  std::uintmax_t journaled = 0;
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(state / "kestal-notepad/recovery")) {
    if (entry.path().extension() == ".journal") journaled += entry.file_size();
  }
  EXPECT_GT(journaled, saved.size());
  EXPECT_TRUE(std::filesystem::is_empty(state / "kestal-notepad/saves"));
}

// Two such saves: both texts open; a copy in the state folder goes only once this run's journal
// holds its text, so the one whose journal cannot be written stays for the next start.
TEST_F(StartUpTest, AKeptTextStaysInTheStateFolderUntilAJournalHoldsIt) {
  const std::string texts[] = {std::string(2 << 20, 'n'), std::string(2 << 20, 'm')};
  for (int k = 0; k < 2; ++k) {
    const ChildSave failed =
        FailASaveThenRewrite(dir, "doc" + std::to_string(k) + ".txt", texts[k]);
    if (failed == ChildSave::NoFilters) GTEST_SKIP() << "no seccomp filters here";
    ASSERT_EQ(failed, ChildSave::Refused) << "the save did not fail";
  }
  // The first window brought back writes the first journal: a folder stands where it is written.
  ASSERT_TRUE(
      std::filesystem::create_directory(form->Recovery().Folder() + "/document-1.journal.new"));

  dialogs.AcknowledgeMessage();
  StartUp({});
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  // Both, then the untitled document.
  ASSERT_EQ(form->Children().size(), 3u);
  const std::string first = Text(*form->Children()[0]);
  const std::string second = Text(*form->Children()[1]);
  EXPECT_TRUE((first == texts[0] && second == texts[1]) ||
              (first == texts[1] && second == texts[0]));
  const std::filesystem::path saves =
      std::filesystem::path(std::getenv("XDG_STATE_HOME")) / "kestal-notepad/saves";
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(saves)) {
    left.push_back(entry.path().extension().string());
    if (entry.path().extension() == ".text") {
      EXPECT_TRUE(TempDir::Read(entry.path().string()) == first) << "the unwritten one stays";
    }
  }
  std::sort(left.begin(), left.end());
  EXPECT_THAT(left, ElementsAre(".save", ".text"));
}

}  // namespace
}  // namespace kestal::testing
