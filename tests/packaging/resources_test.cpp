// The pictures and the help document compiled into kestal_resources, as the program loads them,
// and the application icon files that are installed beside it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QTextDocument>
#include <QXmlStreamReader>
#include <memory>

namespace {

// qRgb fills the alpha byte with 0xFF, so kOlive is 0xFF808000 and equals a pixel value only when
// that pixel is opaque too.
constexpr QRgb kOlive = qRgb(0x80, 0x80, 0x00);
constexpr QRgb kPurple = qRgb(0x80, 0x00, 0x80);
// With the background, these two are the whole palette allowed in a disabled half.
constexpr QRgb kShadow = qRgb(0x80, 0x80, 0x80);
constexpr QRgb kHighlight = qRgb(0xFF, 0xFF, 0xFF);

// One expected picture: button gives the resource file name, size is the side of one half in
// pixels, and background is the colour both halves must show. A size of 16 therefore stands for a
// picture of 32 by 16.
struct Glyph {
  const char* button;
  int size;
  QRgb background;
};

// This table must match the :/glyphs folder exactly: a new picture needs a row here, and a removed
// one must lose its row. SpeedButton6 is the one entry on purple.
const Glyph kGlyphs[] = {
    {"SpeedButton3", 16, kOlive}, {"SpeedButton12", 16, kOlive}, {"OpenBtn", 20, kOlive},
    {"SaveBtn", 20, kOlive},      {"SpeedButton4", 16, kOlive},  {"CutBtn", 20, kOlive},
    {"CopyBtn", 20, kOlive},      {"PasteBtn", 20, kOlive},      {"SpeedButton11", 16, kOlive},
    {"SpeedButton8", 16, kOlive}, {"SpeedButton9", 16, kOlive},  {"SpeedButton10", 16, kOlive},
    {"SpeedButton7", 16, kOlive}, {"SpeedButton5", 16, kOlive},  {"SpeedButton6", 16, kPurple},
    {"SpeedButton2", 16, kOlive}, {"SpeedButton1", 16, kOlive},  {"ExitBtn", 20, kOlive},
};

class Resources : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // QGuiApplication keeps references to argc and argv for as long as it lives, so they are
    // static and outlast this function.
    static int argc = 1;
    static char name[] = "resources_test";
    static char* argv[] = {name, nullptr};
    // The platform plugin is chosen while the application is constructed, so the variable has to
    // be set before that. A value already in the environment wins, which lets the tests run on a
    // real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    app_ = std::make_unique<QGuiApplication>(argc, argv);
  }
  // Destroys the application while the test program is still running, instead of leaving it to the
  // destruction of static objects at exit.
  static void TearDownTestSuite() { app_.reset(); }

  // Gives an empty string when the file cannot be opened, so a missing document shows up as a
  // failed check on the text and not as an error here.
  static QString Text(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }

  static inline std::unique_ptr<QGuiApplication> app_;
};

// Comparing sets checks both directions at once, a missing picture and a surplus one, without
// depending on the order of the table or of the folder listing.
TEST_F(Resources, EveryButtonHasOneGlyphAndNothingElseIsThere) {
  QSet<QString> expected;
  for (const Glyph& g : kGlyphs) expected.insert(QString(g.button) + ".xpm");
  const QStringList present = QDir(":/glyphs").entryList(QDir::Files);
  EXPECT_EQ(QSet<QString>(present.begin(), present.end()), expected);
}

// Each glyph holds the normal image and the disabled one side by side on its background, whose
// colour the bottom-left pixel gives; the disabled one is only the grey shape and its white
// emboss, while the normal one is drawn in colours of its own.
TEST_F(Resources, GlyphsHoldANormalAndAGreyedImageOnTheirBackground) {
  for (const Glyph& g : kGlyphs) {
    SCOPED_TRACE(g.button);
    const QImage image(QString(":/glyphs/%1.xpm").arg(g.button));
    // A picture that did not load, or has the wrong size, ends the test here, because the loops
    // below read pixels at positions worked out from g.size.
    ASSERT_FALSE(image.isNull());
    ASSERT_EQ(image.size(), QSize(2 * g.size, g.size));
    EXPECT_FALSE(image.hasAlphaChannel());
    int drawn = 0, coloured = 0, shadow = 0;
    for (int half = 0; half < 2; ++half) {
      // The bottom-left pixel of each half: for a size of 16 these are (0, 15) and (16, 15).
      EXPECT_EQ(image.pixel(half * g.size, g.size - 1), g.background) << "half " << half;
      for (int y = 0; y < g.size; ++y) {
        for (int x = 0; x < g.size; ++x) {
          // Forces the alpha byte to 0xFF so that the value can be compared with the qRgb
          // constants whatever the image format leaves there.
          const QRgb p = image.pixel(half * g.size + x, y) | 0xFF000000u;
          if (half == 0) {
            drawn += p != g.background;
            // Counts pixels that are neither background, grey nor white. A normal half that merely
            // repeated the disabled one would leave this at 0 and fail below.
            coloured += p != g.background && p != kShadow && p != kHighlight;
          } else {
            EXPECT_TRUE(p == g.background || p == kShadow || p == kHighlight)
                << "disabled pixel " << x << "," << y;
            shadow += p == kShadow;
          }
        }
      }
    }
    // The bounds use integer division. For a size of 16 the area is 256, so at least 52 pixels
    // must be drawn and at least 13 must be grey; for 20 the area is 400 and the least counts are
    // 81 and 21.
    const int area = g.size * g.size;
    EXPECT_GT(drawn, area / 5) << "the picture fills too little of the glyph";
    EXPECT_LT(drawn, area) << "the picture leaves no background";
    EXPECT_GT(coloured, 0);
    EXPECT_GT(shadow, area / 20) << "the disabled image is nearly empty";
  }
}

TEST_F(Resources, WindowIconsAndAboutPicture) {
  for (const char* path : {":/icons/main.xpm", ":/icons/document.xpm"}) {
    SCOPED_TRACE(path);
    const QImage icon(path);
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.width(), icon.height());
    EXPECT_GE(icon.width(), 16);
    // Without an alpha channel each pixel would read as opaque, so the corner check below would
    // have no meaning.
    ASSERT_TRUE(icon.hasAlphaChannel());
    EXPECT_EQ(qAlpha(icon.pixel(0, icon.height() - 1)), 0) << "corners are transparent";
    // The centre must be fully opaque, which catches an icon that loads with the right size but is
    // empty; for a width of 16 this is pixel (8, 8).
    EXPECT_EQ(qAlpha(icon.pixel(icon.width() / 2, icon.height() / 2)), 255);
  }
  const QImage picture(":/about/picture.xpm");
  ASSERT_FALSE(picture.isNull());
  EXPECT_EQ(picture.size(), QSize(200, 150));
  EXPECT_FALSE(picture.hasAlphaChannel());
}

TEST_F(Resources, HelpNamesEveryCommandWithItsShortcut) {
  const QString html = Text(":/help/kespad.html");
  ASSERT_FALSE(html.isEmpty());
  struct Shortcut {
    const char* key;
    const char* command;
  };
  const Shortcut shortcuts[] = {
      {"F1", "Help, Index"},         {"F2", "File, New"},          {"F3", "File, Open"},
      {"F4", "File, System files"},  {"F7", "Edit, Search"},       {"F8", "Edit, Search next"},
      {"F9", "Edit, Encode/Decode"}, {"Ctrl+S", "File, Save"},     {"Ctrl+P", "File, Print"},
      {"Ctrl+Z", "Edit, Undo"},      {"Ctrl+X", "Edit, Cut"},      {"Ctrl+C", "Edit, Copy"},
      {"Ctrl+V", "Edit, Paste"},     {"Ctrl+M", "Edit, Mark all"},
  };
  for (const Shortcut& s : shortcuts) {
    // The whole row is compared as markup, for example <tr><td>F1</td><td>Help, Index</td></tr>.
    // Spaces or line breaks added between the cells of the document would make this fail even if
    // it looked the same when shown.
    const QString row = QString("<tr><td>%1</td><td>%2</td></tr>").arg(s.key, s.command);
    EXPECT_TRUE(html.contains(row)) << row.toStdString();
  }
  const char* menuCommands[] = {"New",
                                "Open",
                                "Close",
                                "Save",
                                "Save as...",
                                "System files",
                                "Print",
                                "Exit",
                                "Undo",
                                "Cut",
                                "Copy",
                                "Paste",
                                "Search",
                                "Search next",
                                "Mark all",
                                "Encode/Decode",
                                "Wordwrap",
                                "Cascade",
                                "Side by side",
                                "Arrange icons",
                                "Minimize All",
                                "Index",
                                "About Kestal Notepad..."};
  for (const char* command : menuCommands) {
    // Only the first cell is compared, leaving the rest of the row free. The closing tag is part
    // of the pattern, so the row for "Save as..." cannot pass for "Save".
    EXPECT_TRUE(html.contains(QString("<tr><td>%1</td>").arg(command))) << command;
  }
  const char* buttons[] = {"New",          "New HTML", "Open",          "Save",
                           "System Files", "Cut",      "Copy",          "Paste",
                           "Undo",         "Search",   "Search again",  "Encode/Decode",
                           "Print",        "Explorer", "Control Panel", "About Kestal Notepad",
                           "Help",         "Exit"};
  // The button names are sought only between the toolbar and file anchors. Names such as "Open"
  // and "Save" are menu commands as well, and a row in a later menu section must not stand in for
  // a missing button.
  const qsizetype toolbar = html.indexOf("name=\"toolbar\"");
  const qsizetype fileMenu = html.indexOf("name=\"file\"");
  ASSERT_LT(toolbar, fileMenu);
  const QString toolbarPart = html.mid(toolbar, fileMenu - toolbar);
  for (const char* button : buttons) {
    EXPECT_TRUE(toolbarPart.contains(QString("<tr><td>%1</td>").arg(button))) << button;
  }
}

TEST_F(Resources, HelpTellsTheTruthAboutEncodingAndDriveLetters) {
  QTextDocument document;
  document.setHtml(Text(":/help/kespad.html"));
  // Plain text drops the tags, and simplified() turns line breaks and runs of spaces into single
  // spaces, so a phrase is found even when it wraps or is partly marked up in the source. Upper
  // and lower case still have to match.
  const QString text = document.toPlainText().simplified();
  for (const char* phrase :
       {"it is not encryption", "the password itself is stored in the file",
        "anyone who has the file can recover both the text and the password", "WINEPREFIX",
        "~/.wine", "dosdevices/c:", "drive_c", "c:\\windows\\system.ini", "c:\\windows\\win.ini",
        "c:\\config.sys", "c:\\autoexec.bat", "file manager", "settings program"}) {
    EXPECT_TRUE(text.contains(phrase)) << phrase;
  }
}

TEST_F(Resources, HelpLinksLeadToItsOwnSections) {
  const QString html = Text(":/help/kespad.html");
  // Takes in links within the document whose names are lower-case letters only. For href="#file"
  // the captured part is "file", and the loop then looks for name="file".
  const QRegularExpression link("href=\"#([a-z]+)\"");
  int links = 0;
  for (const QRegularExpressionMatch& m : link.globalMatch(html)) {
    ++links;
    EXPECT_TRUE(html.contains(QString("name=\"%1\"").arg(m.captured(1))))
        << m.captured(1).toStdString();
  }
  // Without a minimum, a document in which the pattern matched nothing would pass, since the loop
  // would check nothing.
  EXPECT_GE(links, 5);
}

TEST_F(Resources, InstalledApplicationIconsHaveTheirSizes) {
  // KESTAL_DESKTOP_DIR is a string literal supplied by the build and joined at compile time. These
  // icons are read from disk, not from the compiled resources.
  const QString hicolor = QStringLiteral(KESTAL_DESKTOP_DIR "/icons/hicolor/");
  for (int size : {16, 32, 48}) {
    SCOPED_TRACE(size);
    // A single arg() replaces both places marked %1, giving 16x16/apps/ for the first size.
    const QImage icon(hicolor + QString("%1x%1/apps/org.kestal.notepad.png").arg(size));
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.size(), QSize(size, size));
    EXPECT_TRUE(icon.hasAlphaChannel());
    EXPECT_EQ(qAlpha(icon.pixel(0, size - 1)), 0);
  }
  QFile svg(hicolor + "scalable/apps/org.kestal.notepad.svg");
  ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
  QXmlStreamReader xml(&svg);
  ASSERT_TRUE(xml.readNextStartElement());
  EXPECT_EQ(xml.name(), QStringLiteral("svg"));
  EXPECT_EQ(xml.attributes().value("viewBox"), QStringLiteral("0 0 16 16"));
  int shapes = 0;
  // Skipping each element once it is counted moves past its children, so shapes counts the direct
  // children of the root and not what is nested in them.
  while (xml.readNextStartElement()) {
    ++shapes;
    xml.skipCurrentElement();
  }
  // The loop ends at the close of the root and also at malformed XML, so the error state has to be
  // checked to tell the two apart.
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  EXPECT_GT(shapes, 5);
}

}  // namespace
