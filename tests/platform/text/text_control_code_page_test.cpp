// The text control under the locale's code page: what it draws and reads aloud for a document's
// bytes, and the bytes that typed, composed and pasted characters become.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QInputMethodEvent>
#include <QPainter>
#include <QTest>
#include <map>

#include "platform/text/text_control.h"
#include "tests/platform/text/scoped_code_page.h"

namespace kestal {
namespace {

// The control's text area as it would look with chars written one by one from its left margin.
QImage Written(const TextControl& control, const QString& chars) {
  QImage image(control.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(control.palette().color(QPalette::Base));
  QPainter painter(&image);
  QFont font = control.font();
  // Each character is drawn by itself below and moves the pen by its own advance, so no pair may
  // be drawn closer together.
  font.setKerning(false);
  painter.setFont(font);
  painter.setPen(control.palette().color(QPalette::Text));
  const QFontMetrics metrics(font);
  int x = 2;
  for (const QChar c : chars) {
    painter.drawText(QPointF(x, metrics.ascent()), QString(c));
    x += metrics.horizontalAdvance(c);
  }
  return image;
}

// A control on screen without the keyboard focus, so that no caret gets into the picture compared
// with Written; a test that types has to set the focus itself.
struct ShownControl {
  ShownControl() {
    control.resize(320, 60);
    control.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&control));
    control.clearFocus();
  }
  void Show(const std::string& bytes) {
    // Put replaces the first line only, so lines below it from earlier in the test stay.
    control.Lines().Put(0, bytes);
    QCoreApplication::processEvents();
  }
  TextControl control;
};

TEST(TextControlCodePage, TheLocaleChoosesTheCharactersDrawn) {
  struct Case {
    std::map<std::string, std::string> environment;
    int number;
    std::string bytes;
    const char16_t* drawn;
  };
  // The cases fix which variable wins: LC_ALL, LC_CTYPE and KESTAL_CODE_PAGE each go before LANG,
  // so Russian in LANG still gives 1252 when LC_ALL is C. Japanese gets 1252 as well, and vi_VN is
  // recognised without an encoding suffix. In drawn, U+FFFD marks a byte the code page leaves
  // undefined, and the control byte 01 shows as U+2401.
  const Case cases[] = {
      {{{"LC_ALL", "ru_RU.UTF-8"}, {"LANG", "en_US.UTF-8"}},
       1251,
       "\xC0\xE6\xFF",
       u"\u0410\u0436\u044F"},
      {{{"LANG", "pl_PL.UTF-8"}}, 1250, "\xA3\xB9\x9C", u"\u0141\u0105\u015B"},
      {{{"LC_CTYPE", "el_GR.UTF-8"}, {"LANG", "de_DE.UTF-8"}},
       1253,
       "\xC1\xE2\xD2",
       u"\u0391\u03B2\uFFFD"},
      {{{"LANG", "tr_TR.UTF-8"}}, 1254, "\xD0\xDD\xFE", u"\u011E\u0130\u015F"},
      {{{"LANG", "he_IL.UTF-8"}}, 1255, "\xE0\xE1\xF9", u"\u05D0\u05D1\u05E9"},
      {{{"LANG", "ar_EG.UTF-8"}}, 1256, "\xC7\xE1\x81", u"\u0627\u0644\u067E"},
      {{{"LANG", "lt_LT.UTF-8"}}, 1257, "\xC0\xE0\xD0", u"\u0104\u0105\u0160"},
      {{{"LANG", "vi_VN"}}, 1258, "\xC3\xD0\xF5", u"\u0102\u0110\u01A1"},
      {{{"LANG", "th_TH.UTF-8"}}, 874, "\xA1\xB9\x80", u"\u0E01\u0E19\u20AC"},
      {{{"LANG", "ja_JP.UTF-8"}}, 1252, "\x80\xE9\x81", u"\u20AC\u00E9\uFFFD"},
      {{{"LC_ALL", "C"}, {"LANG", "ru_RU.UTF-8"}}, 1252, "\xC0\x9F\x01", u"\u00C0\u0178\u2401"},
      {{{"KESTAL_CODE_PAGE", "cp1251"}, {"LANG", "en_US.UTF-8"}},
       1251,
       "\xA8\xB8\x88",
       u"\u0401\u0451\u20AC"},
  };
  for (const Case& c : cases) {
    const int number = ChooseCodePage([&c](const char* name) -> const char* {
                         const auto it = c.environment.find(name);
                         return it == c.environment.end() ? nullptr : it->second.c_str();
                       }).number;
    ASSERT_EQ(number, c.number) << c.environment.begin()->second;
    // Declared before the control, so it is destroyed after it: the control is gone when the code
    // page goes back to 1252.
    const ScopedCodePage page(number);
    ShownControl shown;
    shown.Show(c.bytes);
    const QString drawn = QString::fromUtf16(c.drawn);
    // QImage equality also compares the pixel format, so the grabbed image is brought to the one
    // Written uses.
    EXPECT_TRUE(shown.control.viewport()->grab().toImage().convertToFormat(
                    QImage::Format_ARGB32_Premultiplied) == Written(shown.control, drawn))
        << number;
    // Assistive technology reads the same characters; a byte the code page leaves undefined
    // is read as the character of its own number.
    QString read = drawn;
    // One byte gives one UTF-16 unit, so k counts in both strings. In the Greek case the third
    // unit is U+FFFD and the third byte D2, so U+00D2 is expected.
    for (qsizetype k = 0; k < read.size(); ++k) {
      if (read[k] == QChar(0xFFFD)) read[k] = QChar(static_cast<unsigned char>(c.bytes[k]));
    }
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&shown.control)->text(QAccessible::Value), read)
        << number;
  }
}

TEST(TextControlCodePage, TypedAndComposedCyrillicIsWindows1251) {
  const ScopedCodePage page(ChooseCodePage([](const char* name) -> const char* {
                              return std::string_view(name) == "LANG" ? "ru_RU.UTF-8" : nullptr;
                            }).number);
  ShownControl shown;
  shown.control.activateWindow();
  shown.control.setFocus();
  for (const QString& key : {QStringLiteral("\u041F"), QStringLiteral("\u0440"),
                             QStringLiteral("\u0451"), QStringLiteral("\u00E9")}) {
    // The key code says nothing about the character, so the byte can only come from the event's
    // text. U+00E9 is not in Windows-1251 and becomes a question mark.
    QTest::sendKeyEvent(QTest::Click, &shown.control, Qt::Key_unknown, key, Qt::NoModifier);
  }
  QInputMethodEvent composed;
  // A commit without preedit text, as an input method sends when composing ends. The euro sign
  // becomes 88 here, where Windows-1252 has 80.
  composed.setCommitString(QStringLiteral("\u0436\u20AC"));
  QCoreApplication::sendEvent(&shown.control, &composed);
  EXPECT_EQ(shown.control.Lines().Get(0), "\xCF\xF0\xB8?\xE6\x88");
}

// Another program's Cyrillic on the clipboard becomes Windows-1251 bytes, and copied bytes go out
// as the Cyrillic they stand for.
TEST(TextControlCodePage, TheClipboardCarriesTheCodePagesCharacters) {
  const ScopedCodePage page(1251);
  ShownControl shown;
  QGuiApplication::clipboard()->setText(QStringLiteral("\u0414\u0430 \u00AB\u0431\u00BB\n\u0419"));
  shown.control.PasteFromClipboard();
  EXPECT_EQ(shown.control.Lines().Get(0), "\xC4\xE0 \xAB\xE1\xBB");
  EXPECT_EQ(shown.control.Lines().Get(1), "\xC9");
  shown.Show("\xCC\xE8\xF0 \x98");
  shown.control.SelectAll();
  shown.control.CopyToClipboard();
  EXPECT_EQ(QGuiApplication::clipboard()->text(),
            QStringLiteral("\u041C\u0438\u0440 \u0098\n\u0419"));
}

}  // namespace
}  // namespace kestal
