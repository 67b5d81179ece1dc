// The monkey: thousands of random steps on the real main window offscreen (every menu item,
// toolbar button and shortcut, typing, keys, clicks, paste, drops, window switches and closes),
// the dialogs answered at random. After every step each file that changed on disk holds exactly
// the bytes a document held when it was saved, no temporary file is left, every error is a file
// error with its message, and no step hangs. The failing seed and step are printed.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMdiArea>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <random>
#include <vector>

#include "core/encoded_document.h"
#include "core/memory_line_list.h"
#include "platform/application.h"
#include "platform/text/text_control.h"
#include "shell/about_box.h"
#include "shell/child_win.h"
#include "shell/component_rows.h"
#include "shell/fonts.h"
#include "shell/main_form.h"
#include "tests/platform/print/fake_printers.h"
#include "tests/sturdiness/random_dialogs.h"
#include "tests/sturdiness/run_options.h"
#include "tests/support/qt_test_support.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace kestal::testing {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A step running this long is a hang, not a slow step.
constexpr auto kHang = std::chrono::seconds(10);

// Three rounds, because handling one event can post another. Deferred deletions are sent by hand,
// since processEvents called outside a running event loop leaves objects marked by deleteLater
// alive.
void Settle() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// A document's bytes as a save writes them: its pieces joined by CR LF.
std::string DocumentBytes(const TMDIChild& child) {
  // The cast to a reference throws std::bad_cast if the control's lines are kept in anything but a
  // TextStore, so a wrong type cannot pass as empty text.
  const auto& store = dynamic_cast<const TextStore&>(child.Memo1->Lines());
  std::string bytes;
  for (LineIndex i = 0; i < store.PieceCount(); ++i) {
    // A break goes before each piece but the first: the pieces "first" and "second" give
    // "first\r\nsecond", 13 bytes, with none at the end. Breaks that were a lone CR or LF in the
    // loaded file are therefore compared as CR LF.
    if (i > 0) bytes += "\r\n";
    store.ReadPiece(i, 0, store.PieceLength(i), bytes);
  }
  return bytes;
}

// A window as it was just before a step. The caption and bytes are copies that outlive the window,
// while the QPointer turns null once it is destroyed; the file check relies on that to recognise a
// document closed during the step.
struct DocumentState {
  QPointer<TMDIChild> window;
  std::string caption;
  std::string bytes;
};

// Every menu item that runs a handler and every speed button, in the tables' order.
const std::vector<const char*> kItems = [] {
  // Only pointers to the names are kept, so the strings in the tables must live as long as the
  // test program.
  std::vector<const char*> items;
  for (const MenuRow& row : MainMenuRows()) {
    if (*row.handler != '\0') items.push_back(row.name);
  }
  return items;
}();
const std::vector<const char*> kButtons = [] {
  std::vector<const char*> buttons;
  for (const ButtonRow& row : SpeedPanelRows()) buttons.push_back(row.name);
  return buttons;
}();
// These go to the main window, while the keys in kEditKeys go straight to the text control of the
// active document.
const std::pair<int, Qt::KeyboardModifiers> kShortcuts[] = {
    {Qt::Key_F2, Qt::NoModifier},     {Qt::Key_F3, Qt::NoModifier},
    {Qt::Key_F4, Qt::NoModifier},     {Qt::Key_F7, Qt::NoModifier},
    {Qt::Key_F8, Qt::NoModifier},     {Qt::Key_F9, Qt::NoModifier},
    {Qt::Key_F1, Qt::NoModifier},     {Qt::Key_S, Qt::ControlModifier},
    {Qt::Key_P, Qt::ControlModifier}, {Qt::Key_Z, Qt::ControlModifier},
    {Qt::Key_X, Qt::ControlModifier}, {Qt::Key_C, Qt::ControlModifier},
    {Qt::Key_V, Qt::ControlModifier}, {Qt::Key_M, Qt::ControlModifier}};
const std::pair<int, Qt::KeyboardModifiers> kEditKeys[] = {
    {Qt::Key_Return, Qt::NoModifier},
    {Qt::Key_Backspace, Qt::NoModifier},
    {Qt::Key_Delete, Qt::NoModifier},
    {Qt::Key_Left, Qt::ShiftModifier},
    {Qt::Key_Right, Qt::NoModifier},
    {Qt::Key_Up, Qt::ShiftModifier},
    {Qt::Key_Down, Qt::NoModifier},
    {Qt::Key_Home, Qt::ShiftModifier},
    {Qt::Key_End, Qt::NoModifier},
    {Qt::Key_Home, Qt::ControlModifier},
    {Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier},
    {Qt::Key_PageDown, Qt::NoModifier},
    {Qt::Key_PageUp, Qt::ShiftModifier},
    {Qt::Key_Tab, Qt::NoModifier},
    {Qt::Key_Backspace, Qt::ControlModifier}};
// Plain text, a tab, characters in and beyond Latin-1, control pictures, all three kinds of line
// break in one text, and a long run with nowhere to wrap. Typing and pasting both draw from here.
const char16_t* const kTexts[] = {u"hello",
                                  u"a b\tc",
                                  u"\u00e9\u20ac\u0416\u00ff",
                                  u"Z",
                                  u"\u2400\u240d x",
                                  u"line one\nline two\r\nthree\r",
                                  u"AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"};

class Monkey : public ::testing::Test {
 protected:
  // The initialisers do real work before the body runs: PATH is pointed at a folder that stays
  // empty, so a lookup through it finds no program, and Choices() writes the starting files. The
  // widgets wait for the body because Qt needs its application object first.
  Monkey()
      : path_("PATH", dir_.File("no-programs")),
        wine_("WINEPREFIX", dir_.File("wine")),
        random_(SturdySeed(20240611)),
        choices_(Choices()),
        dialogs_(scripted_, random_, choices_),
        app_(dialogs_) {
    TestApplication();
    InstallFontSubstitutes();
    app_.SetTitle("Kestal Notepad ");
    about_ = std::make_unique<TAboutBox>();
    NewForm();
  }
  ~Monkey() override {
    // The form goes first and its deferred deletions are run here, while the about box, printers,
    // application and dialogs it was given still exist. Left to member destruction, those
    // deletions would come too late.
    form_.reset();
    Settle();
  }

  // Called from the initialiser list, so it may use only members declared before choices_. It also
  // draws from random_: changing how many numbers it takes changes every later step of a given
  // seed.
  RandomDialogs::Choices Choices() {
    fs::create_directories(Files() / "folder.d");
    fs::create_directories(dir_.File("no-programs"));
    dir_.Write("wine/drive_c/windows/system.ini", "[boot]\r\nshell=progman.exe\r\n");
    dir_.Write("wine/drive_c/windows/win.ini", "[windows]\r\n");
    dir_.Write("wine/drive_c/autoexec.bat", "@echo off\r\n");
    dir_.Write("files/a.txt", "first\r\nsecond");
    dir_.Write("files/cr.txt", "\r\r\r\rx\r");
    std::string random(3000, '\0');
    // The cast keeps the low byte of each 64-bit number, so the file can hold any byte value,
    // zeros and stray breaks included.
    for (char& c : random) c = static_cast<char>(random_());
    dir_.Write("files/random.bin", random);
    // Encoded with "pw", which is one of the four passwords offered below, so both right and wrong
    // answers come up.
    MemoryLineList encoded;
    encoded.Add("secret text");
    EncodeDocument(encoded, MakeKey("pw"));
    encoded.SaveToFile(File("encoded.txt"));
    ::mkfifo(File("fifo").c_str(), 0600);
    // Two links that name each other, so following either one fails. The targets are relative and
    // resolve inside the files folder.
    fs::create_symlink("loop2", Files() / "loop");
    fs::create_symlink("loop", Files() / "loop2");
    RandomDialogs::Choices c;
    // Readable files are mixed with names that are missing, are no regular file or never reach an
    // end. Drop() uses this list too, so drops meet the same cases as the open dialog.
    c.openNames = {File("a.txt"),      File("b.txt"),       File("encoded.txt"), File("cr.txt"),
                   File("random.bin"), File("missing.txt"), File("folder.d"),    File("fifo"),
                   File("loop"),       "/dev/zero",         "/dev/urandom"};
    c.saveNames = {File("a.txt"),
                   File("b.txt"),
                   File("c"),
                   File("encoded.txt"),
                   File("no such folder/x.txt"),
                   File("folder.d"),
                   File("loop"),
                   File("fifo")};
    c.passwords = {"", "pw", "pwxyz-longer", "other"};
    // Outside the files folder, so ReadFiles() does not see a printed PDF and take it for a saved
    // document.
    c.pdfPath = dir_.File("printed.pdf");
    return c;
  }

  fs::path Files() const { return dir_.Path() / "files"; }
  std::string File(const char* name) const { return (Files() / name).string(); }

  void NewForm() {
    // The new form is built before the assignment destroys the old one, so for a moment both
    // exist. Both are given the same about box, which the fixture owns.
    form_ = std::make_unique<TMainForm>(app_, printers_);
    form_->SetAboutBox(*about_);
    form_->show();
    form_->activateWindow();
    // Qt matches shortcuts only in the active window, so steps must not start before activation. A
    // failure here does not stop this function; the HasFailure check at the end of a step does.
    EXPECT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    Settle();
  }

  TMDIChild* Active() const { return form_->ActiveChild(); }
  bool OneIn(unsigned n) { return random_() % n == 0; }
  template <typename T, std::size_t N>
  const T& Pick(const T (&from)[N]) {
    return from[random_() % N];
  }
  // The list must not be empty, as the draw is taken modulo its size.
  template <typename T>
  const T& Pick(const std::vector<T>& from) {
    return from[random_() % from.size()];
  }

  // Maps the path of each regular file below the files folder to its whole content. A leftover
  // temporary file is reported as a failure without ending the scan.
  std::map<std::string, std::string> ReadFiles() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(Files())) {
      const std::string name = entry.path().filename().string();
      if (name.find(".kestal-") != std::string::npos) {
        ADD_FAILURE() << "temporary file left: " << entry.path();
      }
      // The link test must come first: is_regular_file follows links and would throw on the loop.
      // The FIFO is no regular file and is skipped, as reading it could block.
      if (!entry.is_symlink() && entry.is_regular_file())
        files[entry.path().string()] = TempDir::Read(entry.path().string());
    }
    return files;
  }

  std::vector<DocumentState> Documents() const {
    std::vector<DocumentState> docs;
    for (TMDIChild* child : form_->Children())
      docs.push_back({child, child->Caption(), DocumentBytes(*child)});
    return docs;
  }

  void Drop(QWidget* target, int count) {
    QList<QUrl> urls;
    const auto& names = choices_.openNames;
    // Names are drawn with repeats, so one drop can carry the same file twice or mix a good file
    // with a folder.
    for (int i = 0; i < count; ++i)
      urls.push_back(QUrl::fromLocalFile(QString::fromStdString(names[random_() % names.size()])));
    SendUrlDrop(target, urls, Qt::CopyAction);
  }

  // One random step; returns what it did.
  std::string Step();

  // The order of these members matters. The folder comes before the environment paths made from
  // it, random_ before choices_, which draws from it, and the dialogs before the application that
  // takes them. Destruction runs the other way, so the folder goes last.
  TempDir dir_;
  ScopedEnv path_;
  ScopedEnv wine_;
  std::mt19937_64 random_;
  ScriptedDialogs scripted_;
  RandomDialogs::Choices choices_;
  RandomDialogs dialogs_;
  Application app_;
  FakePrinters printers_{{"Office"}};
  std::unique_ptr<TAboutBox> about_;
  std::unique_ptr<TMainForm> form_;
};

// One draw from 0 to 19 picks the action: 0 to 3 a menu item (one in five), 4 to 6 a button, 7 and
// 8 a shortcut, 9 to 11 typing or an edit key, and one number for each of the rest. An action
// whose condition fails drops through to the end: kind 10 with no document open presses F2.
std::string Monkey::Step() {
  TMDIChild* child = Active();
  const unsigned kind = random_() % 20;
  if (kind < 4) {
    const char* name = Pick(kItems);
    if (std::string(name) == "HelpAboutItem") {
      // Queued before the trigger, because a box that runs its own event loop keeps trigger() from
      // returning; the click then arrives inside that loop and ends it. The same is done for
      // SpeedButton2.
      QTimer::singleShot(0, about_.get(), [this] { about_->Button1->click(); });
    }
    form_->Item(name)->trigger();
    return std::string("menu ") + name;
  }
  if (kind < 7) {
    const char* name = Pick(kButtons);
    if (std::string(name) == "SpeedButton2") {
      QTimer::singleShot(0, about_.get(), [this] { about_->Button1->click(); });
    }
    form_->Button(name)->click();
    return std::string("button ") + name;
  }
  if (kind < 9) {
    const auto& [key, modifiers] = Pick(kShortcuts);
    QTest::keyClick(form_.get(), static_cast<Qt::Key>(key), modifiers);
    return "shortcut " + QKeySequence(key | modifiers).toString().toStdString();
  }
  if (kind < 12 && child) {
    if (OneIn(2)) {
      const QString text = QString::fromUtf16(Pick(kTexts));
      for (const QChar c : text) {
        // CR and LF each press Return, so the CR LF in the mixed text gives two presses and that
        // text four in all.
        if (c == u'\r' || c == u'\n') {
          QTest::keyClick(child->Memo1, Qt::Key_Return);
        } else if (c == u'\t') {
          QTest::keyClick(child->Memo1, Qt::Key_Tab);
        } else if (c.unicode() >= 0x20 && c.unicode() < 0x7F) {
          QTest::keyClick(child->Memo1, static_cast<char>(c.unicode()));
        } else {
          // QTest's character overload covers ASCII only, so other characters are sent as a key
          // event that carries the text itself.
          QTest::sendKeyEvent(QTest::Click, child->Memo1, Qt::Key_unknown, QString(c),
                              Qt::NoModifier);
        }
      }
      return "typing " + text.toStdString();
    }
    const auto& [key, modifiers] = Pick(kEditKeys);
    QTest::keyClick(child->Memo1, static_cast<Qt::Key>(key), modifiers);
    return "key " + QKeySequence(key | modifiers).toString().toStdString();
  }
  if (kind == 12) {
    QClipboard* clipboard = QApplication::clipboard();
    // Selecting all, copying and pasting can double the text each time, so a clipboard above
    // 100000 characters is replaced. Otherwise two pastes in three use what an earlier cut or copy
    // left there.
    if (clipboard->text().size() > 100000 || OneIn(3))
      clipboard->setText(QString::fromUtf16(Pick(kTexts)));
    form_->Item("PasteItem")->trigger();
    return "paste";
  }
  if (kind == 13) {
    QWidget* target =
        child && OneIn(2) ? child->Memo1->viewport() : form_->ClientArea()->viewport();
    const int count = 1 + static_cast<int>(random_() % 3);
    Drop(target, count);
    return "drop of " + std::to_string(count);
  }
  if (kind == 14) {
    const std::vector<TMDIChild*> children = form_->Children();
    if (children.empty()) return "no window to switch to";
    TMDIChild* to = children[random_() % children.size()];
    // Half the switches go straight to the MDI area, the others through the last entry of the
    // Window menu.
    if (OneIn(2)) {
      form_->ClientArea()->setActiveSubWindow(to);
      return "switch to " + to->Caption();
    }
    QMenu* menu = form_->Menu("Window1");
    // The menu is never popped up here, so the signal is sent by hand to let its handlers run as
    // they would on opening, before the actions are read.
    emit menu->aboutToShow();
    const QList<QAction*> actions = menu->actions();
    QAction* last = actions.isEmpty() ? nullptr : actions.back();
    if (last && !last->isSeparator()) last->trigger();
    return "Window menu entry";
  }
  if (kind == 15 && child) {
    child->close();
    return "close button of " + child->Caption();
  }
  if (kind == 16 && child) {
    const QPoint at(static_cast<int>(random_() % 300), static_cast<int>(random_() % 150));
    QTest::mouseClick(child->Memo1->viewport(), Qt::LeftButton,
                      OneIn(3) ? Qt::ShiftModifier : Qt::NoModifier, at);
    return "click";
  }
  // Needs a Find dialog that an earlier step left open. The words include one in other letter case
  // than a.txt has, one unlikely to be found and a single byte above ASCII.
  if (kind == 17 && scripted_.Find() && scripted_.Find()->IsOpen()) {
    static const char* const kFind[] = {"e", "SECOND", "x", "line", "zzz", "\xe9"};
    scripted_.Find()->SetText(Pick(kFind));
    scripted_.Find()->PressFindNext();
    return "Find Next";
  }
  if (kind == 18 && child) {
    child->Memo1->SelectAll();
    QTest::keyClick(child->Memo1, Qt::Key_Delete);
    return "clear the text";
  }
  if (!form_->isVisible()) {
    NewForm();
    return "main window made again after it closed";
  }
  QTest::keyClick(form_.get(), Qt::Key_F2);
  return "shortcut F2";
}

TEST_F(Monkey, RandomStepsLoseNoSavedByteAndNeverHang) {
  // The same default as the fixture's random_, so the seed printed on failure is the one that
  // drove the run.
  const std::uint64_t seed = SturdySeed(20240611);
  const std::uint64_t steps = SturdySteps(3000);
  std::map<std::string, std::string> files = ReadFiles();
  std::deque<std::string> recent;
  Clock::duration worst{};
  std::string worstStep;
  std::uint64_t saves = 0;
  std::size_t mostWindows = 0;
  for (std::uint64_t step = 1; step <= steps; ++step) {
    // Taken before the step, since the step may close a window and its text would then be gone.
    const std::vector<DocumentState> before = Documents();
    const std::size_t shownBefore = scripted_.Shown().size();
    const Clock::time_point start = Clock::now();
    std::string what = Step();
    // Settling is inside the timed span, so work the step only queued counts towards its time and
    // its effects are on disk before the files are read.
    Settle();
    const Clock::duration took = Clock::now() - start;
    if (!form_->isVisible()) {
      NewForm();
      what += ", main window closed and made again";
    }
    recent.push_back(std::to_string(step) + ": " + what);
    if (recent.size() > 12) recent.pop_front();
    // Called only when a check fails, as the assertions evaluate their message only then. It lists
    // up to twelve steps, the failing one last.
    auto where = [&] {
      std::string s = "KESTAL_STURDY_SEED=" + std::to_string(seed) + " failed at step " +
                      std::to_string(step) + "; the last steps:";
      for (const std::string& r : recent) s += "\n  " + r;
      return s;
    };
    mostWindows = std::max(mostWindows, form_->Children().size());
    if (took > worst) {
      worst = took;
      worstStep = what;
    }
    ASSERT_LT(took, kHang) << where();

    for (std::size_t i = shownBefore; i < scripted_.Shown().size(); ++i) {
      const ShownDialog& d = scripted_.Shown()[i];
      if (d.kind != DialogKind::Error) continue;
      // rfind with position 0 looks only at the start, so this is a prefix test and the file name
      // after it may be anything.
      const bool expected = d.text.rfind("Cannot open file ", 0) == 0 ||
                            d.text.rfind("Cannot create file ", 0) == 0 ||
                            d.text == "Printing in progress.";
      ASSERT_TRUE(expected) << "unexpected error \"" << d.text << "\"\n" << where();
    }

    const std::map<std::string, std::string> now = ReadFiles();
    for (const auto& [path, bytes] : now) {
      const auto old = files.find(path);
      // A file written again with the same bytes looks untouched, so it is neither checked nor
      // counted as a save.
      if (old != files.end() && old->second == bytes) continue;
      ++saves;
      bool matches = false;
      for (const DocumentState& doc : before) {
        // The document may have had this path before the step (a plain save), have it now (saved
        // under a new name), or be gone (saved while closing, so its new caption can no longer be
        // read). In each case its bytes from before the step must equal the file's.
        const bool named =
            doc.caption == path || !doc.window || (doc.window && doc.window->Caption() == path);
        matches = matches || (named && doc.bytes == bytes);
      }
      ASSERT_TRUE(matches) << path << " (" << bytes.size()
                           << " bytes) holds what no document held when it was saved\n"
                           << where();
    }
    // No step may remove a file: each path seen after the previous step must still be there,
    // whatever its content.
    for (const auto& [path, bytes] : files) {
      ASSERT_TRUE(now.count(path)) << path << " is gone\n" << where();
    }
    files = now;
    // An answer still queued would be given to some dialog in a later step, so none may remain.
    ASSERT_EQ(scripted_.PendingAnswers(), 0u) << where();
    // Turns failures that did not stop the test, such as a leftover temporary file or a window
    // that never became active, into a stop at this step with its trail.
    if (::testing::Test::HasFailure()) FAIL() << where();
  }
  std::cout << "monkey: " << steps << " steps, " << saves << " files written, "
            << scripted_.Shown().size() << " dialogs, up to " << mostWindows
            << " windows, worst step "
            << std::chrono::duration_cast<std::chrono::milliseconds>(worst).count() << " ms ("
            << worstStep << ")\n";
}

}  // namespace
}  // namespace kestal::testing
