// The Swedish, Spanish and Russian interface: the locale variables that choose it, a translation
// for every text of the tables and the messages, menus whose accelerators stay apart, the real
// windows built in each language, and the English texts left exactly as they are otherwise.
#include <QAccessible>
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>
#include <QXmlStreamReader>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <cerrno>
#include <cstring>

#include "core/errors.h"
#include "platform/application.h"
#include "platform/help_window.h"
#include "platform/text/text_control.h"
#include "platform/ui_language.h"
#include "shell/component_rows.h"
#include "shell/recovery_texts.h"
#include "tests/shell/shell_fixture.h"

namespace kestal::testing {
namespace {

using Environment = std::map<std::string, std::string>;

// Runs MessagesLanguage on a map instead of the process environment, so the cases neither depend
// on nor change the real variables. A name not in the map gives null, as an unset variable would;
// one mapped to "" gives an empty string. The pointers stay valid because the map outlives the
// call.
std::string LanguageFor(const Environment& environment) {
  return MessagesLanguage([&](const char* name) -> const char* {
    const auto found = environment.find(name);
    return found == environment.end() ? nullptr : found->second.c_str();
  });
}

TEST(MessagesLanguage, FollowsTheLocaleVariablesInTheirOrder) {
  struct Case {
    Environment environment;
    // Empty means that no translation is used and the texts stay English.
    const char* language;
  };
  // LC_ALL goes before LC_MESSAGES and that before LANG, and an empty variable is passed over. In
  // a LANGUAGE list the first entry that is English or has a translation decides: "de:es:ru" gives
  // "es", and "en_US:sv" gives English. A list with no usable entry, "de:fr", gives English too
  // and does not fall back to LANG. With no locale set at all, LANGUAGE is ignored as it is under
  // C.
  const Case cases[] = {
      {{}, ""},
      {{{"LANG", "sv_SE.UTF-8"}}, "sv"},
      {{{"LANG", "es_ES.UTF-8"}}, "es"},
      {{{"LANG", "es_MX"}}, "es"},
      {{{"LANG", "ru_RU.KOI8-R"}}, "ru"},
      {{{"LANG", "sv_FI.UTF-8@euro"}}, "sv"},
      {{{"LANG", "de_DE.UTF-8"}}, ""},
      {{{"LANG", "C"}}, ""},
      {{{"LANG", "C.UTF-8"}}, ""},
      {{{"LANG", "POSIX"}}, ""},
      {{{"LANG", "en_GB.UTF-8"}}, ""},
      {{{"LANG", ""}, {"LC_MESSAGES", ""}}, ""},
      {{{"LANG", "sv_SE.UTF-8"}, {"LC_MESSAGES", "ru_RU.UTF-8"}}, "ru"},
      {{{"LANG", "sv_SE.UTF-8"}, {"LC_MESSAGES", "C"}}, ""},
      {{{"LANG", "sv_SE.UTF-8"}, {"LC_MESSAGES", ""}}, "sv"},
      {{{"LC_MESSAGES", "ru_RU.UTF-8"}, {"LC_ALL", "es_ES.UTF-8"}}, "es"},
      {{{"LANG", "ru_RU.UTF-8"}, {"LC_ALL", "C"}}, ""},
      // LANGUAGE speaks first, as a list, but only where the locale is not C or POSIX.
      {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "ru"}}, "ru"},
      {{{"LANG", "sv_SE.UTF-8"}, {"LANGUAGE", "de:es:ru"}}, "es"},
      {{{"LANG", "sv_SE.UTF-8"}, {"LANGUAGE", "en_US:sv"}}, ""},
      {{{"LANG", "sv_SE.UTF-8"}, {"LANGUAGE", "de:fr"}}, ""},
      {{{"LANG", "sv_SE.UTF-8"}, {"LANGUAGE", ":ru_RU:"}}, "ru"},
      {{{"LANG", "ru_RU.UTF-8"}, {"LANGUAGE", ""}}, "ru"},
      {{{"LANG", "C"}, {"LANGUAGE", "sv"}}, ""},
      {{{"LANGUAGE", "sv"}}, ""},
      {{{"LANG", "SV_se"}}, "sv"},
  };
  for (const Case& c : cases) {
    // The variables are spelled out because a failure inside the loop would not say which row it
    // came from.
    std::string shown;
    for (const auto& [name, value] : c.environment) shown += name + "=" + value + " ";
    EXPECT_EQ(LanguageFor(c.environment), c.language) << shown;
  }
}

// Texts every language keeps as they are: names, and the Swedish title the editor always had.
bool KeptAsItIs(const std::string& language, const std::string& text) {
  // Each pair exempts one text in one language from the check that a translation differs from its
  // source. The texts are source texts, so Spanish and Russian must still translate "Spara
  // som...".
  static const std::set<std::pair<std::string, std::string>> kept = {{"sv", "&OK"},
                                                                     {"sv", "Spara som..."}};
  return kept.contains({language, text});
}

// The letter after the "&" of a caption, in upper case; a null QChar when it has none.
QChar Accelerator(const QString& caption) {
  // In "Save && &Quit" the doubled "&&" is a literal ampersand and is stepped over, and the result
  // is 'Q'. The bound leaves out an "&" at the very end, which has no letter after it. Upper case
  // makes "&q" and "&Q" count as the same key.
  for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != u'&') continue;
    if (caption[i + 1] == u'&') {
      // Without this extra step the second "&" of the pair would be taken for a mark on the
      // character after it.
      ++i;
      continue;
    }
    return caption[i + 1].toUpper();
  }
  return {};
}

// The caption as it is read aloud or written in the help, without the mark of its accelerator.
QString Plain(QString caption) {
  return caption.remove(u'&');
}

// Runs each test once per language, with both windows built after that language is loaded. The
// destructor unloads it again, so tests that follow in the same process start from English.
class Translations : public ShellTest, public ::testing::WithParamInterface<const char*> {
 protected:
  Translations() {
    InstallTranslations(GetParam());
    // ShellTest's constructor made its windows before the translation was loaded, so they are
    // replaced here. The old form is destroyed by this assignment, while the about box it refers
    // to still exists; the new one gets its about box only below.
    form = std::make_unique<TMainForm>(app);
    about = std::make_unique<TAboutBox>();
    form->SetAboutBox(*about);
  }
  ~Translations() override {
    // The windows go while their language is still loaded. ShellTest's destructor then finds both
    // pointers null and just settles.
    form.reset();
    about.reset();
    InstallTranslations("");
  }

  // The translation of text in context, which must be there and be the language's own.
  void ExpectTranslated(const char* context, const char* text) {
    // A text that equals its English source counts as untranslated unless KeptAsItIs exempts it,
    // so an entry copied over unchanged fails here.
    const QString translated = Translated(context, text);
    SCOPED_TRACE(std::string(context) + ": " + text);
    EXPECT_FALSE(translated.trimmed().isEmpty());
    if (!KeptAsItIs(GetParam(), text)) {
      EXPECT_NE(translated, QString::fromUtf8(text));
    }
  }

  // Held as a std::string so that comparisons go by the text and not by the parameter's pointer.
  const std::string language = GetParam();
};

TEST_P(Translations, EveryTextOfTheTablesAndEveryMessageHasOne) {
  // Stops here if the language did not load, instead of failing once for each text below.
  ASSERT_EQ(UiLanguage(), language);
  for (const MenuRow& row : MainMenuRows()) {
    // A "-" row is a separator and has no text to translate.
    if (std::string_view(row.caption) == "-") continue;
    ExpectTranslated("MainMenu", row.caption);
    if (*row.hint) ExpectTranslated("MainMenu", row.hint);
  }
  for (const ButtonRow& row : SpeedPanelRows()) {
    ExpectTranslated("SpeedPanel", row.hint);
    const std::string hint = Translated("SpeedPanel", row.hint).toStdString();
    // ShortHint and LongHint split the hint at the "|", so a translation that lost it could not
    // give both texts.
    EXPECT_NE(hint.find('|'), std::string::npos) << row.name << ": the tooltip and the status text";
  }
  for (const char* name : {"OpenDialog", "SaveDialog1"}) {
    const FileDialogRow& row = FileDialogProperties(name);
    if (*row.title) ExpectTranslated("FileDialogs", row.title);
    ExpectTranslated("FileDialogs", row.filter);
    // The patterns stay: only the descriptions are translated.
    const QStringList source = QString::fromUtf8(row.filter).split(u'|');
    const QStringList translated = Translated("FileDialogs", row.filter).split(u'|');
    // The loop below indexes both lists by the same number, so a differing count has to end the
    // test first.
    ASSERT_EQ(translated.size(), source.size()) << name;
    // Descriptions and patterns alternate, so in "Text|*.txt|All|*.*" the patterns stand at 1 and
    // 3.
    for (qsizetype i = 1; i < source.size(); i += 2) EXPECT_EQ(translated[i], source[i]) << name;
  }
  for (const char* text : MessageTexts()) {
    ExpectTranslated("Messages", text);
    // Every name the English text puts in has its place in the translation.
    const QString translated = Translated("Messages", text);
    // A translation may put the marks in another order but not drop or repeat one: without its
    // "%1" a message would lose the name it is about.
    for (const char* mark : {"%1", "%2", "%3"}) {
      EXPECT_EQ(translated.count(QLatin1String(mark)),
                QString::fromUtf8(text).count(QLatin1String(mark)))
          << text;
    }
  }
}

// The Qt Linguist source holds every text the sources mark, the find dialog's too, each finished.
TEST_P(Translations, TheLinguistSourceIsComplete) {
  QFile file(QStringLiteral(KESTAL_TRANSLATIONS_DIR "/kestal_%1.ts").arg(GetParam()));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QXmlStreamReader xml(&file);
  QString context;
  QString source;
  int messages = 0;
  // The reader goes through the file in order, so context and source hold the latest values seen
  // when their translation element is reached. Tokens other than start tags are passed over.
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    if (xml.name() == u"name") {
      context = xml.readElementText();
    } else if (xml.name() == u"source") {
      source = xml.readElementText();
    } else if (xml.name() == u"translation") {
      ++messages;
      SCOPED_TRACE((context + QStringLiteral(": ") + source).toStdString());
      // Linguist puts a type attribute on entries that are unfinished or no longer in use, so a
      // finished one has none.
      EXPECT_FALSE(xml.attributes().hasAttribute(QStringLiteral("type")))
          << xml.attributes().value(QStringLiteral("type")).toString().toStdString();
      // The attributes are read before this, because readElementText moves the reader on past the
      // start tag.
      const QString translation = xml.readElementText();
      EXPECT_FALSE(translation.trimmed().isEmpty());
      if (!KeptAsItIs(GetParam(), source.toStdString())) {
        EXPECT_NE(translation, source);
      }
      // Where the English text has an accelerator the translation needs one, and where it has none
      // the translation must have none. "Encode/Decode" is the exception: its source has no "&",
      // yet its translation must have one.
      EXPECT_EQ(Accelerator(translation).isNull(),
                Accelerator(source).isNull() && source != u"Encode/Decode")
          << "an accelerator where the English text has one";
    }
  }
  // The loop also ends on malformed XML, so without this a file broken half way would pass on its
  // first entries.
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  // A file with few or no entries would pass the loop without checking much; this floor catches
  // it.
  EXPECT_GT(messages, 100);
}

TEST_P(Translations, MenusShowTheTranslationsWithTheSameShortcutsAndDistinctAccelerators) {
  // Accelerators have to differ only within one menu, so the rows are grouped by parent. The rows
  // with an empty parent are the menus on the bar and form a group of their own.
  std::map<std::string, std::vector<const MenuRow*>> rowsOf;
  for (const MenuRow& row : MainMenuRows()) rowsOf[row.parent].push_back(&row);
  for (const auto& [parent, rows] : rowsOf) {
    SCOPED_TRACE(parent.empty() ? "the menu bar" : parent);
    std::map<QChar, std::string> taken;
    for (const MenuRow* row : rows) {
      if (std::string_view(row->caption) == "-") continue;
      const QAction* item = form->Item(row->name);
      ASSERT_NE(item, nullptr) << row->name;
      EXPECT_EQ(item->text(), Translated("MainMenu", row->caption)) << row->name;
      EXPECT_EQ(item->statusTip(), Translated("MainMenu", row->hint)) << row->name;
      // The shortcut comes from the table untranslated. PortableText reads key names such as
      // "Ctrl" the same in all languages, where native text would follow the loaded one.
      EXPECT_EQ(item->shortcut(),
                QKeySequence(QString::fromLatin1(row->shortcut), QKeySequence::PortableText))
          << row->name;
      const QChar letter = Accelerator(item->text());
      // Checked before the letter is entered, since two items without one would otherwise be
      // reported as sharing a key.
      ASSERT_FALSE(letter.isNull()) << row->name << " has no accelerator";
      // emplace keeps the entry that is already there, so on a clash at names the item that took
      // the letter first.
      const auto [at, added] = taken.emplace(letter, row->name);
      EXPECT_TRUE(added) << row->name << " and " << at->second << " share "
                         << QString(letter).toStdString();
    }
  }
  for (const ButtonRow& row : SpeedPanelRows()) {
    // The expected texts are split from the translated hint, so tooltip and status text must both
    // come from the same translation.
    const std::string hint = Translated("SpeedPanel", row.hint).toStdString();
    EXPECT_EQ(form->Button(row.name)->toolTip().toStdString(), ShortHint(hint)) << row.name;
    EXPECT_EQ(form->Button(row.name)->statusTip().toStdString(), LongHint(hint)) << row.name;
  }
}

// Qt's own buttons and dialogs speak the same language, through Qt's translations.
TEST_P(Translations, QtsOwnButtonsFollow) {
  // Made after the fixture has loaded the language, since the standard buttons get their texts
  // when they are added.
  QMessageBox box;
  box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  for (const auto& [button, english] :
       {std::pair{QMessageBox::Yes, "&Yes"}, std::pair{QMessageBox::No, "&No"},
        std::pair{QMessageBox::Cancel, "Cancel"}}) {
    const QString text = box.button(button)->text();
    EXPECT_FALSE(text.isEmpty());
    // "No" is also the Spanish word.
    if (language != "es" || button != QMessageBox::No) {
      EXPECT_NE(text, QString::fromLatin1(english));
    }
  }
  // translate returns its source text when it finds no entry, so a different result shows that
  // Qt's own translations are loaded. These texts are looked up without opening the dialogs.
  EXPECT_NE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Look in:"));
  EXPECT_NE(QCoreApplication::translate("QPrintDialog", "Print to File (PDF)"),
            QStringLiteral("Print to File (PDF)"));
}

TEST_P(Translations, TheDocumentsContextMenuIsTranslatedWithDistinctAccelerators) {
  ShowMain();
  TMDIChild& child = NewDocument();
  // The caller owns the menu. It is destroyed when the test body ends, before the fixture takes
  // down the form and the document it belongs to.
  std::unique_ptr<QMenu> menu(child.Memo1->CreateContextMenu());
  // In the order of the menu's items, because each caption is compared with the English one at the
  // same place.
  const char* english[] = {"&Undo", "Cu&t", "&Copy", "&Paste", "&Delete", "Select &All"};
  std::vector<QString> captions;
  for (const QAction* action : menu->actions())
    if (!action->isSeparator()) captions.push_back(action->text());
  ASSERT_EQ(captions.size(), std::size(english));
  std::set<QChar> letters;
  for (size_t i = 0; i < captions.size(); ++i) {
    EXPECT_NE(captions[i], QString::fromLatin1(english[i]));
    EXPECT_FALSE(captions[i].trimmed().isEmpty());
    // insert reports false when the letter is already in the set, which means two items share an
    // accelerator.
    EXPECT_TRUE(letters.insert(Accelerator(captions[i])).second) << captions[i].toStdString();
  }
}

// What a screen reader is told: the menu bar's and the File menu's items by their translated
// names, read from the real main window's accessibility interfaces.
TEST_P(Translations, TheAccessibilityTreeNamesTheTranslatedMenus) {
  ShowMain();
  // Qt keeps these interfaces in its own cache and owns them, so the test does not delete them.
  QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(form->menuBar());
  ASSERT_NE(bar, nullptr);
  std::vector<QString> titles;
  for (int i = 0; i < bar->childCount(); ++i)
    titles.push_back(bar->child(i)->text(QAccessible::Name));
  // Filled in table order and compared as a whole, so a missing, extra or misplaced menu fails as
  // well as a wrong name.
  std::vector<QString> expected;
  for (const MenuRow& row : MainMenuRows())
    if (!*row.parent) expected.push_back(Plain(Translated("MainMenu", row.caption)));
  EXPECT_EQ(titles, expected);

  QAccessibleInterface* file = QAccessible::queryAccessibleInterface(form->Menu("File1"));
  ASSERT_NE(file, nullptr);
  std::vector<QString> items;
  for (int i = 0; i < file->childCount(); ++i) {
    QAccessibleInterface* item = file->child(i);
    // Separators are children of the menu too; they are left out here as the "-" rows are left out
    // of expected.
    if (item->role() != QAccessible::Separator) items.push_back(item->text(QAccessible::Name));
  }
  expected.clear();
  for (const MenuRow& row : MainMenuRows())
    if (std::string_view(row.parent) == "File1" && std::string_view(row.caption) != "-")
      expected.push_back(Plain(Translated("MainMenu", row.caption)));
  EXPECT_EQ(items, expected);
}

// The about box names its own language first, then the other three.
TEST_P(Translations, TheAboutBoxNamesItsLanguageAndTheOtherThree) {
  // Each row has the phrase for the language's own version, then the other three languages as that
  // language writes them. A language added to the suite needs a row here, or at() throws.
  const std::map<std::string, std::vector<QString>> names = {
      {"sv", {"Svensk version", "engelska", "spanska", "ryska"}},
      {"es", {"Versión española", "inglés", "sueco", "ruso"}},
      {"ru", {"Русская версия", "английском", "шведском", "испанском"}},
  };
  // The two labels are joined because the test does not fix which of them holds which name.
  const QString text =
      about->findChild<QLabel*>("Label6")->text() + about->findChild<QLabel*>("Label7")->text();
  for (const QString& name : names.at(language))
    EXPECT_TRUE(text.contains(name)) << text.toStdString();
  EXPECT_NE(about->windowTitle(), QStringLiteral("About Kestal Notepad (Version 1.1)"));
  const QString picture = about->findChild<QLabel*>("Image1")->accessibleName();
  EXPECT_FALSE(picture.isEmpty());
  EXPECT_NE(picture, QStringLiteral("Kestal Notepad 1.1: a kestrel beside a notepad"));
  EXPECT_FALSE(Accelerator(about->Button1->text()).isNull());
  // The box may grow wider than 407 for longer texts, but its height stays at 232.
  EXPECT_GE(about->width(), 407);
  EXPECT_EQ(about->height(), 232);
  for (const AboutRow& row : AboutBoxRows()) {
    if (row.kind == ComponentKind::Label) {
      // Text wider than the box would be cut off, so each label has to end within the box's width.
      EXPECT_LE(about->findChild<QLabel*>(row.name)->geometry().right(), about->width())
          << row.name;
    }
  }
}

TEST_P(Translations, MessagesAreShownTranslatedWithTheirNamesKept) {
  const std::string oddName = "/tmp/a\xe9\xff b.txt";  // not UTF-8: kept byte for byte
  // LocalMessage is given the finished English text, not a key and a name. It has to recognise
  // "File %1 no found" in it, take the name out and put it into the translation.
  const std::string fileLine = LocalMessage("File " + oddName + " no found");
  EXPECT_NE(fileLine.find(oddName), std::string::npos);
  // The expected text is put together as a std::string, replacing the two characters "%1", because
  // a QString could not carry the bytes that are not UTF-8.
  EXPECT_EQ(fileLine,
            Translated("Messages", "File %1 no found")
                .toStdString()
                .replace(Translated("Messages", "File %1 no found").toStdString().find("%1"), 2,
                         oddName));
  // The error box adds a full stop the table's text does not have.
  const std::string error = LocalMessage("Cannot open file /x/y.txt.");
  // The stop has to be set aside to find the table's text and then put back after the translation.
  EXPECT_EQ(error.back(), '.');
  EXPECT_EQ(error,
            Translated("Messages", "Cannot open file %1")
                    .toStdString()
                    .replace(Translated("Messages", "Cannot open file %1").toStdString().find("%1"),
                             2, "/x/y.txt") +
                ".");
  // A message of several lines is translated line by line: the heading is one text of the table,
  // and each line below it is another with its own path.
  const std::string lines = LocalMessage(
      "The editor was ended while saving. Each file below holds a whole text again:\n"
      "/home/u/a.txt: the text that was being saved\n/home/u/b.txt: its text from before that "
      "save");
  const std::vector<QString> shown = [&] {
    std::vector<QString> out;
    for (const QString& line : QString::fromUtf8(lines).split(u'\n')) out.push_back(line);
    return out;
  }();
  // Guards the indexes below, and shows that no line was merged or lost.
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0], Translated("Messages",
                                 "The editor was ended while saving. Each file below "
                                 "holds a whole text again:"));
  // The path is plain ASCII, so QString's arg can build the expected line here.
  EXPECT_EQ(shown[1],
            Translated("Messages", "%1: the text that was being saved").arg("/home/u/a.txt"));
  EXPECT_EQ(shown[2],
            Translated("Messages", "%1: its text from before that save").arg("/home/u/b.txt"));
  // Texts that are no message of the table (the titles, a name listed alone) stay as they are.
  EXPECT_EQ(LocalMessage("Kestal Notepad"), "Kestal Notepad");
  EXPECT_EQ(LocalMessage("Kestal Notepad "), "Kestal Notepad ");
  EXPECT_EQ(LocalMessage("x\n\n/home/u/c.txt"), "x\n\n/home/u/c.txt");
}

TEST_P(Translations, HelpShowsTheTranslatedCopyWithTheSameSections) {
  const QString document = HelpViewer::DocumentFor("Kespad.hlp");
  // The language goes into the name of the help page, so each language of the suite needs a page
  // of its own.
  EXPECT_EQ(document, QStringLiteral(":/help/kespad_%1.html").arg(GetParam()));
  const auto read = [](const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return QString::fromUtf8(file.readAll());
  };
  const QString english = read(QStringLiteral(":/help/kespad.html"));
  const QString translated = read(document);
  // Matches link targets as well as the links to them, such as name="find" and href="#find". The
  // whole match is kept, so a target that turned into a link would show as a difference.
  const QRegularExpression anchors(QStringLiteral("(?:name|href)=\"#?([a-z]+)\""));
  const auto all = [&](const QString& html) {
    std::vector<QString> found;
    for (const QRegularExpressionMatch& m : anchors.globalMatch(html))
      found.push_back(m.captured(0));
    return found;
  };
  // The order counts too, so sections moved about in the translation fail like missing ones.
  EXPECT_EQ(all(translated), all(english));
  // Equal numbers of table rows and paragraphs show that no entry was left out or added, without
  // comparing the wording.
  EXPECT_EQ(translated.count(QStringLiteral("<tr>")), english.count(QStringLiteral("<tr>")));
  EXPECT_EQ(translated.count(QStringLiteral("<p>")), english.count(QStringLiteral("<p>")));
  // It quotes the messages as the editor now shows them.
  for (const char* text :
       {"Text no found", "Hmmm...Wrong password.", "Save changes to the document?"})
    EXPECT_TRUE(translated.contains(Translated("Messages", text))) << text;
  // Every menu command is named as the menus name it.
  for (const MenuRow& row : MainMenuRows()) {
    // The menus on the bar and the separators are no commands and are passed over.
    if (!*row.parent || std::string_view(row.caption) == "-") continue;
    // The text is cut at the first dot, so "Spara som..." is looked for as "spara som". Case is
    // ignored because the help may name a command inside a sentence.
    EXPECT_TRUE(translated.contains(
        Plain(Translated("MainMenu", row.caption)).toCaseFolded().section(u'.', 0, 0),
        Qt::CaseInsensitive))
        << row.name;
  }
}

// The value is used in file names, in the table of the about box test and in comparisons with
// UiLanguage, so a new language needs its .ts file and help page as well.
INSTANTIATE_TEST_SUITE_P(Languages, Translations, ::testing::Values("sv", "es", "ru"));

// A recovery message as the start composes it, read line by line in Swedish: every line is its
// own text of the table, and the names in it (one not UTF-8, one holding the words of another
// text and a "%2") come through byte for byte.
class SwedishRecoveryTexts : public ShellTest {
 protected:
  // The windows ShellTest has already built are not made again, since the test below works on
  // LocalMessage alone.
  SwedishRecoveryTexts() { InstallTranslations("sv"); }
  ~SwedishRecoveryTexts() override { InstallTranslations(""); }
};

TEST_F(SwedishRecoveryTexts, EveryLineComesOutSwedishWithItsNamesKept) {
  ASSERT_EQ(UiLanguage(), "sv");
  namespace texts = recovery_texts;
  const std::string state = "/home/u/.local/state/kestal-notepad";
  // The bracketed words look like the end of another line of the table, so a match that stopped at
  // them would cut the name short. The "%2" would be filled in if the names were put in one after
  // the other.
  const std::string odd = "/home/u/r\xe9sum\xe9 (the journal is kept as x) 50%2.txt";
  const std::string journal = state + "/runs/41/3";
  const std::string kept = state + "/damaged/41-3";
  // Built with the same functions the expected lines stand for, and with blank lines between its
  // sections. KeptAs with a path says where the journal is kept; with an empty one it says that
  // the journal is left where it is. The paths are only text here and no file is touched.
  const std::string message =
      texts::NoRecoveryFolder({StateFault::Link, 0, state}) + "\n\n" + texts::BroughtBackHeading() +
      "\nUntitled1\n" + texts::BroughtBackInPart(odd, texts::KeptAs(kept)) + "\n  " +
      texts::DamagedAt(journal, 4096) + "\n\n" + texts::FilesChangedHeading() + "\n" +
      texts::FileChanged("/home/u/b.txt") + " (" + texts::KeptAs("") + ")\n\n" +
      texts::NotBroughtBackHeading() + "\n" + texts::Unreadable({StateFault::Foreign, 0, journal}) +
      "\n" + texts::ReadFailed(journal, EACCES) + "; " +
      texts::KeptAs(kept + ", " + kept + ".new") + "\n" + texts::DamagedAt(journal, 0) + "; " +
      texts::KeptAs("") + "\n\n" +
      texts::LevelNotUsed({StateFault::OpenToOthers, 0, state + "/saves"}) + "\n\n" +
      texts::WritingFails(state + "/runs/42", ENOSPC) + "\n\n" +
      texts::WritingWorksAgain(state + "/runs/42");
  // Copied into a string at once, as a later strerror call may overwrite the buffer. The system's
  // words are expected unchanged inside the Swedish lines.
  const std::string lost = std::strerror(EACCES);
  const std::string full = std::strerror(ENOSPC);
  // Mostly one entry per line of the message, with "" for a blank one. A blank line directly after
  // a heading is part of the heading's own text, since the message adds a single newline there.
  const std::vector<std::string> lines = {
      "Osparad text behålls inte till nästa start, eftersom ingen återställningsmapp kan användas:",
      state + " är en symbolisk länk.",
      "",
      "Kestal Notepad avslutades utan att spara de här dokumenten. Deras osparade text har "
      "återställts:",
      "",
      "Untitled1",
      odd + " (återställd fram till en skadad del; journalen behålls som " + kept + ")",
      "  " + journal + ": skadad vid byte 4096",
      "",
      "Den osparade texten i de här dokumenten kan inte återställas, eftersom deras filer har "
      "ändrats sedan dess:",
      "",
      "/home/u/b.txt (journalen lämnas där den är)",
      "",
      "Den osparade texten i de här dokumenten kan inte återställas:",
      "",
      "oläslig: " + journal + " tillhör en annan användare",
      "oläslig: " + journal + ": " + lost + "; journalen behålls som " + kept + ", " + kept +
          ".new",
      journal + ": skadad vid byte 0; journalen lämnas där den är",
      "",
      "Används inte av Kestal Notepad och lämnas orört:",
      state + "/saves kan skrivas av andra användare.",
      "",
      "Osparad text behålls inte till nästa start, eftersom det inte går att skriva i "
      "återställningsmappen " +
          state + "/runs/42:",
      full + ".",
      "",
      "Osparad text behålls åter i återställningsmappen " + state + "/runs/42.",
  };
  // The first line goes in without a newline before it, so the joined text neither starts nor ends
  // with one.
  std::string expected = lines.front();
  for (std::size_t k = 1; k < lines.size(); ++k) expected += "\n" + lines[k];
  EXPECT_EQ(LocalMessage(message), expected);
  // The title of a window brought back in part, and the error box of a save refused for want of
  // a recovery folder.
  EXPECT_EQ(LocalMessage(texts::IncompleteTitle(odd)),
            odd + " (återställd fram till en skadad del)");
  EXPECT_EQ(LocalMessage(ErrorBoxText(NoRecoveryFolderError(odd).what())),
            odd + " kan inte sparas på plats utan en återställningsmapp.");
  // Without the translation the same message is the English one, byte for byte.
  InstallTranslations("");
  EXPECT_EQ(LocalMessage(message), message);
}

// Without a translation loaded every text is the English one, byte for byte.
using EnglishTexts = ShellTest;

TEST_F(EnglishTexts, WithoutATranslationEveryTextIsTheEnglishOne) {
  // This fixture loads no language itself, so it also fails if an earlier test in the process left
  // one loaded.
  ASSERT_EQ(UiLanguage(), "");
  for (const MenuRow& row : MainMenuRows()) {
    if (std::string_view(row.caption) == "-") continue;
    // Compared with the "&" still in place, as the table has it.
    EXPECT_EQ(form->Item(row.name)->text().toStdString(), row.caption);
  }
  for (const char* text : MessageTexts()) EXPECT_EQ(LocalMessage(text), text);
  // These lines have the shape of table messages but hold bytes that are not UTF-8, and end in
  // blank lines. A detour through QString would change the bytes, so the text has to come back
  // untouched.
  const std::string odd = "Cannot open file /tmp/\xe9\xff.\nFile \x80 no found\n\n";
  EXPECT_EQ(LocalMessage(odd), odd);
  EXPECT_EQ(HelpViewer::DocumentFor("Kespad.hlp"), QStringLiteral(":/help/kespad.html"));
}

}  // namespace
}  // namespace kestal::testing
