// Hostile files through the real main window: what cannot be read gets the open error at once,
// strange and very large contents open and save back whole, a file changed behind the editor's
// back is saved whole, and a save that fails leaves the old file byte for byte.
#include <fcntl.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAction>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>

#include "core/encoded_document.h"
#include "core/free_memory.h"
#include "core/text_file.h"
#include "platform/text/text_control.h"
#include "tests/shell/shell_fixture.h"
#include "tests/sturdiness/hostile_files_fixture.h"

namespace kestal::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

struct UnreadableCase {
  const char* label;
  std::function<std::string(const TempDir&)> make;
  friend void PrintTo(const UnreadableCase& c, std::ostream* os) { *os << c.label; }
};

class UnreadableTest : public HostileFilesTest,
                       public ::testing::WithParamInterface<UnreadableCase> {};

// None of these may block the window or open a document: each gets the open error at once and an
// empty window with its name.
TEST_P(UnreadableTest, GetsTheOpenErrorAndAnEmptyWindow) {
  const std::string name = GetParam().make(dir);
  EXPECT_EQ(Open(name, true), "Cannot open file " + name + ".");
  EXPECT_THAT(Captions(), ElementsAre(name));
  EXPECT_EQ(Text(*form->ActiveChild()), "");
  EXPECT_FALSE(form->ActiveChild()->HasFile);
}

INSTANTIATE_TEST_SUITE_P(
    , UnreadableTest,
    ::testing::Values(
        UnreadableCase{"Fifo",
                       [](const TempDir& d) {
                         const std::string p = d.File("fifo");
                         ::mkfifo(p.c_str(), 0666);
                         return p;
                       }},
        // A FIFO some writer keeps open and full.
        UnreadableCase{"FifoWithAWriter",
                       [](const TempDir& d) {
                         const std::string p = d.File("busy fifo");
                         ::mkfifo(p.c_str(), 0666);
                         const int reader = ::open(p.c_str(), O_RDONLY | O_NONBLOCK);
                         const int writer = ::open(p.c_str(), O_WRONLY | O_NONBLOCK);
                         const std::string chunk(4096, 'x');
                         while (::write(writer, chunk.data(), chunk.size()) > 0) {
                         }
                         static_cast<void>(reader);
                         return p;
                       }},
        UnreadableCase{"DevZero", [](const TempDir&) { return std::string("/dev/zero"); }},
        UnreadableCase{"DevUrandom", [](const TempDir&) { return std::string("/dev/urandom"); }},
        UnreadableCase{"Folder",
                       [](const TempDir& d) {
                         fs::create_directories(d.Path() / "folder");
                         return d.File("folder");
                       }},
        UnreadableCase{"SymlinkLoop",
                       [](const TempDir& d) {
                         fs::create_symlink("loop-b", d.Path() / "loop-a");
                         fs::create_symlink("loop-a", d.Path() / "loop-b");
                         return d.File("loop-a");
                       }},
        UnreadableCase{"Missing", [](const TempDir& d) { return d.File("never written.txt"); }},
        UnreadableCase{"LargerThanMemory",
                       [](const TempDir& d) {
                         const std::string p = d.File("sparse.txt");
                         ::truncate(d.Write("sparse.txt", "").c_str(),
                                    static_cast<off_t>(2 * FreeMemory() + (1ull << 30)));
                         return p;
                       }}),
    [](const auto& info) { return std::string(info.param.label); });

class ContentTest : public HostileFilesTest, public ::testing::WithParamInterface<ContentCase> {};

// Whatever bytes a file holds, it opens, and a save writes them back with CR LF breaks.
TEST_P(ContentTest, OpensAndSavesBackWithCrLfBreaks) {
  const std::string path = dir.Write("content", GetParam().bytes);
  ASSERT_EQ(Open(path, false), "");
  const std::string copy = dir.File("copy.txt");
  SaveAs(copy, false);
  EXPECT_EQ(TempDir::Read(copy), Normalised(GetParam().bytes));
  EXPECT_EQ(TempDir::Read(path), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(, ContentTest,
                         ::testing::Values(ContentCase{"RandomBytes", RandomBytes(1 << 20, 1)},
                                           ContentCase{"OnlyCrs", std::string(100000, '\r')},
                                           ContentCase{"OnlyLfs", std::string(100000, '\n')},
                                           ContentCase{"Nuls", std::string(70000, '\0')},
                                           ContentCase{"MixedBreaks", "a\rb\nc\r\nd\n\re\r"}),
                         [](const auto& info) { return std::string(info.param.label); });

// Large files open, scroll to the end, take a typed character there and save whole.
TEST_F(HostileFilesTest, HundredMegabytesOfLinesOpenEditAndSave) {
  const std::string bytes = ManyLines(100u << 20);
  const std::string path = dir.Write("100mb.txt", bytes);
  ASSERT_EQ(Open(path, false), "");
  EXPECT_GT(served_, 0) << "the window was not served while the file was read";
  TypeAtEnd('Z');
  Save();
  EXPECT_GT(served_, 0) << "the window was not served while the file was written";
  EXPECT_TRUE(TempDir::Read(path) == bytes + "Z");

  // A search that finds nothing, Encode and its Undo scan or rewrite the whole text off the
  // window thread, and end as they do on a small document.
  TextControl& memo = *form->ActiveChild()->Memo1;
  form->Item("Sk1")->trigger();
  ASSERT_NE(dialogs.Find(), nullptr);
  dialogs.Find()->SetText("not in the text");
  dialogs.AcknowledgeMessage();
  memo.SetSelection(5, 7);
  EXPECT_GT(Served("a search that finds nothing", [&] { dialogs.Find()->PressFindNext(); }), 0);
  EXPECT_EQ(dialogs.Last().text, "Text no found");
  EXPECT_EQ(memo.SelStart(), 5);
  EXPECT_EQ(memo.SelLength(), 2);
  dialogs.AnswerAsk(Answer::Yes);
  dialogs.AnswerPassword("pass");
  memo.SetModified(false);
  EXPECT_GT(Served("encode", [&] { form->Item("Kodifiera1")->trigger(); }), 0);
  EXPECT_TRUE(IsEncoded(memo.Lines()));
  EXPECT_TRUE(memo.Modified());
  EXPECT_FALSE(form->ActiveChild()->HasFile);
  EXPECT_GT(Served("undo", [&] { form->Item("ngra1")->trigger(); }), 0);
  EXPECT_EQ(memo.SelStart(), 0);
  EXPECT_EQ(memo.SelLength(), memo.Length());
  memo.SetSelStart(0);
  form->Item("ngra1")->trigger();
  SaveAs(path, false);
  EXPECT_TRUE(TempDir::Read(path) == bytes);
}

TEST_F(HostileFilesTest, FiftyMegabyteSingleLineOpensEditsAndSaves) {
  const std::string bytes(50u << 20, 'q');
  const std::string path = dir.Write("50mb-line.txt", bytes);
  ASSERT_EQ(Open(path, false), "");
  EXPECT_EQ(form->ActiveChild()->Memo1->Lines().Count(), 1);
  TypeAtEnd('Z');
  const auto start = std::chrono::steady_clock::now();
  form->ActiveChild()->Memo1->SetWordWrap(true);
  form->ActiveChild()->Memo1->repaint();
  PrintTime("word wrap on", start);
  Save();
  EXPECT_TRUE(TempDir::Read(path) == bytes + "Z");
}

// A gigabyte: only when KESTAL_STURDY_HUGE is set (it needs several gigabytes of memory).
TEST_F(HostileFilesTest, GigabyteOpensEditsAndSaves) {
  if (std::getenv("KESTAL_STURDY_HUGE") == nullptr) GTEST_SKIP() << "set KESTAL_STURDY_HUGE=1";
  const std::string path = dir.File("1gb.txt");
  {
    const std::string bytes = ManyLines(1000u << 20);
    dir.Write("1gb.txt", bytes);
  }
  const auto size = fs::file_size(path);
  ASSERT_EQ(Open(path, false), "");
  TypeAtEnd('Z');
  Save();
  EXPECT_EQ(fs::file_size(path), size + 1);

  form->Item("Sk1")->trigger();
  ASSERT_NE(dialogs.Find(), nullptr);
  dialogs.Find()->SetText("not in the text");
  dialogs.AcknowledgeMessage();
  {
    StallWatch watch;
    dialogs.Find()->PressFindNext();
    watch.Print("a search that finds nothing");
  }
  EXPECT_EQ(dialogs.Last().text, "Text no found");
  dialogs.AnswerAsk(Answer::Yes);
  dialogs.AnswerPassword("pass");
  {
    StallWatch watch;
    form->Item("Kodifiera1")->trigger();
    form->ActiveChild()->Memo1->repaint();
    watch.Print("encode");
  }
  EXPECT_TRUE(form->ActiveChild()->Memo1->Lines().Get(0).size() > 8);
  {
    StallWatch watch;
    form->Item("ngra1")->trigger();
    form->ActiveChild()->Memo1->repaint();
    watch.Print("undo");
  }
  const TextPos lengthBeforeCopy = form->ActiveChild()->Memo1->Length();
  {
    StallWatch watch;
    form->Item("Markeraallt1")->trigger();
    form->Item("CopyItem")->trigger();
    watch.Print("mark all and copy");
  }
  {
    StallWatch watch;
    form->Item("PasteItem")->trigger();
    form->ActiveChild()->Memo1->repaint();
    watch.Print("paste it over itself");
  }
  EXPECT_EQ(form->ActiveChild()->Memo1->Length(), lengthBeforeCopy);
}

// Past four gigabytes, only when KESTAL_STURDY_HUGE is set: where the machine has the memory for
// the file, it opens, takes a key at its end and saves whole; where not, it is refused at once.
TEST_F(HostileFilesTest, BeyondFourGigabytesOpensWhereMemoryAllows) {
  if (std::getenv("KESTAL_STURDY_HUGE") == nullptr) GTEST_SKIP() << "set KESTAL_STURDY_HUGE=1";
  const std::string path = dir.File("4.5gb.txt");
  std::uint64_t size = 0;
  std::uint64_t lines = 0;
  {
    const std::string chunk = ManyLines(64u << 20);
    const auto chunkLines =
        static_cast<std::uint64_t>(std::count(chunk.begin(), chunk.end(), '\n'));
    std::ofstream out(path, std::ios::binary);
    for (; size < (std::uint64_t{9} << 29); size += chunk.size(), lines += chunkLines) {
      out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    }
    ASSERT_TRUE(out.flush());
  }
  if (size + lines * MemoryPerLine > MemoryForText()) {
    EXPECT_EQ(Open(path, true), "Cannot open file " + path + ".");
    return;
  }
  ASSERT_EQ(Open(path, false), "");
  const TextControl& memo = *form->ActiveChild()->Memo1;
  EXPECT_EQ(memo.Lines().Count(), static_cast<LineIndex>(lines));
  EXPECT_EQ(memo.Length(), static_cast<TextPos>(size));
  TypeAtEnd('Z');
  EXPECT_EQ(memo.Caret(), static_cast<TextPos>(size + 1));
  Save();
  EXPECT_EQ(fs::file_size(path), size + 1);
}

// The text is read whole when the file opens, so a file removed, emptied or shortened behind the
// editor's back is written whole by the next save.
TEST_F(HostileFilesTest, FileRemovedOrTruncatedWhileOpenIsSavedWhole) {
  const std::string bytes = ManyLines(1 << 20);
  for (int what = 0; what < 3; ++what) {
    const std::string path = dir.Write("changed " + std::to_string(what), bytes);
    ASSERT_EQ(Open(path, false), "");
    if (what == 0) fs::remove(path);
    if (what == 1) fs::resize_file(path, 0);
    if (what == 2) fs::resize_file(path, 100);
    EXPECT_EQ(form->ActiveChild()->Memo1->Lines().Get(0), bytes.substr(0, bytes.find('\r')));
    TypeAtEnd('Z');
    // A file cut short by another program is saved over only once the user agrees.
    if (what > 0) dialogs.AnswerAsk(Answer::Yes);
    Save();
    if (what > 0) {
      EXPECT_THAT(dialogs.Last().text, ::testing::EndsWith("Save over it?"));
    }
    EXPECT_TRUE(TempDir::Read(path) == bytes + "Z") << what;
  }
}

// Without read permission the open error comes; root reads any file regardless, so as root the
// file opens, and the same load as the user "nobody" is refused.
TEST_F(HostileFilesTest, FileWithoutReadPermission) {
  const std::string path = dir.Write("locked.txt", "private");
  fs::permissions(path, fs::perms::none);
  if (::geteuid() == 0) {
    ASSERT_EQ(Open(path, false), "");
    EXPECT_EQ(Text(*form->ActiveChild()), "private");
  } else {
    EXPECT_EQ(Open(path, true), "Cannot open file " + path + ".");
  }
  const int status = InChild(
      [&] {
        TextStore store;
        try {
          store.LoadFromFile(path);
        } catch (const FileOpenError& e) {
          return std::string(e.what()) == "Cannot open file " + path;
        }
        return false;
      },
      true);
  if (status == 77) GTEST_SKIP() << "no user nobody to drop to";
  EXPECT_EQ(status, 0);
}

struct FailedSaveCase {
  const char* label;
  std::function<std::string(const TempDir&)> target;
  friend void PrintTo(const FailedSaveCase& c, std::ostream* os) { *os << c.label; }
};

class FailedSaveTest : public HostileFilesTest,
                       public ::testing::WithParamInterface<FailedSaveCase> {};

// A save that cannot be made reports the create error, keeps the document modified and its name,
// and changes nothing on disk.
TEST_P(FailedSaveTest, ReportsTheCreateErrorAndChangesNothing) {
  const std::string target = GetParam().target(dir);
  const std::string kept = dir.Write("kept.txt", "old text\r\n");
  ASSERT_EQ(Open(kept, false), "");
  Type(*form->ActiveChild(), "new ");
  std::vector<std::string> namesBefore;
  for (const auto& e : fs::directory_iterator(dir.Path())) namesBefore.push_back(e.path());
  SaveAs(target, true);
  EXPECT_EQ(dialogs.Last().text, "Cannot create file " + target + ".");
  EXPECT_EQ(form->ActiveChild()->Caption(), kept);
  EXPECT_TRUE(form->ActiveChild()->Memo1->Modified());
  std::vector<std::string> namesAfter;
  for (const auto& e : fs::directory_iterator(dir.Path())) namesAfter.push_back(e.path());
  std::sort(namesBefore.begin(), namesBefore.end());
  std::sort(namesAfter.begin(), namesAfter.end());
  EXPECT_EQ(namesAfter, namesBefore);
  EXPECT_EQ(TempDir::Read(kept), "old text\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    , FailedSaveTest,
    ::testing::Values(
        FailedSaveCase{"MissingFolder", [](const TempDir& d) { return d.File("gone/x.txt"); }},
        FailedSaveCase{"Folder",
                       [](const TempDir& d) {
                         fs::create_directories(d.Path() / "a folder.txt");
                         return d.File("a folder.txt");
                       }},
        FailedSaveCase{"Fifo",
                       [](const TempDir& d) {
                         ::mkfifo(d.File("pipe.txt").c_str(), 0666);
                         return d.File("pipe.txt");
                       }},
        FailedSaveCase{"SymlinkLoop",
                       [](const TempDir& d) {
                         fs::create_symlink("l2.txt", d.Path() / "l1.txt");
                         fs::create_symlink("l1.txt", d.Path() / "l2.txt");
                         return d.File("l1.txt");
                       }},
        FailedSaveCase{"ProcFolder", [](const TempDir&) { return std::string("/proc/x.txt"); }}),
    [](const auto& info) { return std::string(info.param.label); });

// What the control's store does when the disk fills (a file size limit in a child process) or the
// folder is read-only (as "nobody" when this runs as root). A full disk gives the create error,
// the old file kept byte for byte and no temporary file left. A read-only folder takes no new file
// (the create error, nothing left), but a file in it that may be written is written over in place.
TEST_F(HostileFilesTest, SaveOntoAFullDiskOrReadOnlyFolderKeepsTheOldFile) {
  const std::string old = ManyLines(3 << 20);
  const std::string text = ManyLines(8 << 20);
  for (const bool fullDisk : {true, false}) {
    const fs::path folder = dir.Path() / (fullDisk ? "full" : "read-only");
    fs::create_directories(folder);
    const std::string path = (folder / "doc.txt").string();
    const std::string fresh = (folder / "new.txt").string();
    dir.Write((fullDisk ? "full" : "read-only") + std::string("/doc.txt"), old);
    if (!fullDisk) {
      fs::permissions(path, fs::perms::all);
      fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec |
                                  fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
    }
    const int status = InChild(
        [&] {
          TextStore store;
          store.Reset(SplitBytes(text));
          if (fullDisk) {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{1 << 20, 1 << 20};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return false;
          }
          const std::string& refused = fullDisk ? path : fresh;
          try {
            store.SaveToFile(refused);
            return false;
          } catch (const FileCreateError& e) {
            if (std::string(e.what()) != "Cannot create file " + refused) return false;
          }
          if (!fullDisk) store.SaveToFile(path);
          return true;
        },
        !fullDisk);
    if (status == 77) GTEST_SKIP() << "no user nobody to drop to";
    EXPECT_EQ(status, 0) << (fullDisk ? "full disk" : "read-only folder");
    EXPECT_TRUE(TempDir::Read(path) == (fullDisk ? old : text));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
    fs::permissions(folder, fs::perms::all);
  }
}

}  // namespace
}  // namespace kestal::testing
