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

namespace kestal::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

// The bytes a save writes for what was loaded from raw: every break made CR LF.
std::string Normalised(const std::string& raw) {
  const SplitText split = SplitBytes(raw);
  std::string out;
  for (std::size_t k = 0; k + 1 < split.starts.size(); ++k) {
    if (k > 0) out += "\r\n";
    out.append(split.bytes, split.starts[k], split.starts[k + 1] - split.starts[k]);
  }
  return out;
}

std::string RandomBytes(std::size_t n, std::uint64_t seed) {
  std::mt19937_64 random(seed);
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(random());
  return s;
}

// Lines of 0 to 159 printable bytes ended by CR LF, up to about size bytes.
std::string ManyLines(std::size_t size) {
  std::string s;
  s.reserve(size + 200);
  std::mt19937 random(7);
  while (s.size() < size) {
    s.append(random() % 160, static_cast<char>('a' + random() % 26));
    s += "\r\n";
  }
  return s;
}

// Runs fn in a child process (as the user "nobody", with a state folder of its own, when dropRoot
// is set and this is root) and returns its exit status: 0 when fn returned true.
int InChild(const std::function<bool()>& fn, bool dropRoot) {
  const passwd* nobody = dropRoot && ::geteuid() == 0 ? ::getpwnam("nobody") : nullptr;
  const TempDir state;
  if (nobody) static_cast<void>(::chown(state.Path().c_str(), nobody->pw_uid, nobody->pw_gid));
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (dropRoot && ::geteuid() == 0) {
      if (!nobody || ::setenv("XDG_STATE_HOME", state.Path().c_str(), 1) != 0 ||
          ::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0) {
        ::_exit(77);
      }
    }
    bool ok = false;
    try {
      ok = fn();
    } catch (...) {
      ::_exit(3);
    }
    ::_exit(ok ? 0 : 1);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Counts how often the window thread served a timer while a command ran, and the longest it went
// without serving one.
class StallWatch {
 public:
  StallWatch() : last_(std::chrono::steady_clock::now()), start_(last_) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
    timer_.start(10);
  }
  int Ticks() const { return ticks_; }
  void Print(const char* what) {
    Tick();
    --ticks_;
    std::cout << what << ": " << Ms(std::chrono::steady_clock::now() - start_)
              << " ms, the longest stall " << Ms(longest_) << " ms\n";
  }

 private:
  using Duration = std::chrono::steady_clock::duration;
  static long long Ms(Duration d) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(d).count();
  }
  void Tick() {
    const auto now = std::chrono::steady_clock::now();
    longest_ = std::max(longest_, now - last_);
    last_ = now;
    ++ticks_;
  }

  QTimer timer_;
  std::chrono::steady_clock::time_point last_;
  std::chrono::steady_clock::time_point start_;
  Duration longest_{};
  int ticks_ = 0;
};

class HostileFilesTest : public ShellTest {
 protected:
  void SetUp() override {
    ShowMain();
    fs::permissions(dir.Path(), fs::perms::all, fs::perm_options::add);
  }

  // Opens name as the Open command does; the error box text, or "" when it opened.
  std::string Open(const std::string& name, bool expectError) {
    dialogs.ChooseOpenFile(name);
    if (expectError) dialogs.AcknowledgeError();
    {
      StallWatch watch;
      form->Item("FileOpenItem")->trigger();
      served_ = watch.Ticks();
      if (TMDIChild* child = form->ActiveChild()) child->Memo1->repaint();
      watch.Print(("open " + name).c_str());
    }
    Settle();
    const ShownDialog& last = dialogs.Last();
    return last.kind == DialogKind::Error ? last.text : "";
  }

  void SaveAs(const std::string& path, bool expectError) {
    dialogs.ChooseSaveFile(path);
    if (expectError) dialogs.AcknowledgeError();
    form->Item("FileSaveAsItem")->trigger();
    Settle();
  }

  void Save() {
    {
      StallWatch watch;
      form->Item("FileSaveItem")->trigger();
      served_ = watch.Ticks();
      watch.Print("save");
    }
    Settle();
  }

  static void PrintTime(const char* what, std::chrono::steady_clock::time_point start) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start);
    std::cout << what << ": " << ms.count() << " ms\n";
  }

  // Timers the window thread served while the last Open or Save command ran.
  int served_ = 0;

  // Runs command, then paints the active document; returns how many timers were served meanwhile.
  int Served(const char* what, const std::function<void()>& command) {
    StallWatch watch;
    command();
    if (TMDIChild* child = form->ActiveChild()) child->Memo1->repaint();
    watch.Print(what);
    return watch.Ticks();
  }

  // The whole text's end, then one typed character, as a user would.
  void TypeAtEnd(char c) {
    TextControl* memo = form->ActiveChild()->Memo1;
    const auto start = std::chrono::steady_clock::now();
    QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
    memo->repaint();
    PrintTime("to the end", start);
    const auto typed = std::chrono::steady_clock::now();
    QTest::keyClick(memo, c);
    memo->repaint();
    PrintTime("typing", typed);
  }
};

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

struct ContentCase {
  const char* label;
  std::string bytes;
  friend void PrintTo(const ContentCase& c, std::ostream* os) { *os << c.label; }
};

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

// Files of nothing but short and empty lines: the caret goes to either end, a page down and to
// the middle through the scroll bar, with and without word wrap, takes a character at each end,
// and the save writes every line back.
class LineDenseTest : public HostileFilesTest, public ::testing::WithParamInterface<ContentCase> {
 protected:
  void MoveEditAndSave(const std::string& name, const std::string& bytes) {
    const std::string path = dir.Write(name, bytes);
    ASSERT_EQ(Open(path, false), "");
    TextControl* memo = form->ActiveChild()->Memo1;
    const SplitText split = SplitBytes(bytes);
    const auto pieces = static_cast<LineIndex>(split.starts.size() - 1);
    TypeAtEnd('Z');
    EXPECT_EQ(memo->Caret(), memo->Length());
    QTest::keyClick(memo, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(memo, 'A');
    QTest::keyClick(memo, Qt::Key_PageDown);
    memo->repaint();
    EXPECT_GT(memo->Caret(), 1);
    QScrollBar* bar = memo->verticalScrollBar();
    bar->setValue(bar->maximum() / 2);
    memo->repaint();
    EXPECT_NEAR(static_cast<double>(memo->TopLine()), static_cast<double>(pieces / 2),
                static_cast<double>(pieces) / 100 + 1);
    memo->SetWordWrap(true);
    QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(memo, 'W');
    memo->repaint();
    QTest::keyClick(memo, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(memo, Qt::Key_PageDown);
    memo->repaint();
    memo->SetWordWrap(false);
    Save();
    std::string expect = "A" + Normalised(bytes) + "ZW";
    EXPECT_TRUE(TempDir::Read(path) == expect) << "the saved file differs";
  }
};

TEST_P(LineDenseTest, MovesAnywhereEditsAndSavesEveryLine) {
  MoveEditAndSave("dense.txt", GetParam().bytes);
}

std::string ShortLines(std::size_t lines, std::uint64_t seed) {
  std::mt19937 random(static_cast<std::mt19937::result_type>(seed));
  const char* const kBreaks[] = {"\n", "\r", "\r\n"};
  std::string s;
  for (std::size_t k = 0; k < lines; ++k) {
    s.append(random() % 4 == 0 ? 1 + random() % 3 : 0, static_cast<char>('a' + k % 26));
    s += kBreaks[random() % 3];
  }
  return s;
}

INSTANTIATE_TEST_SUITE_P(, LineDenseTest,
                         ::testing::Values(ContentCase{"MillionLfs", std::string(1 << 20, '\n')},
                                           ContentCase{"MillionCrs", std::string(1 << 20, '\r')},
                                           ContentCase{"HalfAMillionCrLfs",
                                                       [] {
                                                         std::string s;
                                                         for (int k = 0; k < (1 << 19); ++k)
                                                           s += "\r\n";
                                                         return s;
                                                       }()},
                                           ContentCase{"ShortLinesAnyBreak",
                                                       ShortLines(700000, 3)}),
                         [](const auto& info) { return std::string(info.param.label); });

// 130 million empty lines: only when KESTAL_STURDY_HUGE is set (it needs gigabytes of memory).
TEST_F(LineDenseTest, HundredThirtyMillionEmptyLines) {
  if (std::getenv("KESTAL_STURDY_HUGE") == nullptr) GTEST_SKIP() << "set KESTAL_STURDY_HUGE=1";
  MoveEditAndSave("130m-lf.txt", std::string(130'000'000, '\n'));
}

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
    Save();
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
