// The text control shown on the offscreen platform, with simulated keys, in the test program's
// one QApplication.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <string>
#include <vector>

#include "platform/text/text_control.h"
#include "tests/support/qt_test_support.h"

namespace kestal {

using Lines = std::vector<std::string>;

inline Lines LinesOf(const TextControl& control) {
  Lines lines;
  for (LineIndex i = 0; i < control.Lines().Count(); ++i) lines.push_back(control.Lines().Get(i));
  return lines;
}

struct KeyStroke {
  Qt::Key key;
  Qt::KeyboardModifiers mods = Qt::NoModifier;
};

class TextControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::TestApplication();
    control_.resize(320, 200);
    control_.show();
    control_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&control_));
    control_.setFocus();
  }

  void SetText(const Lines& lines) {
    control_.SelectAll();
    control_.ReplaceSelection(QString());
    control_.Lines().Put(0, lines.empty() ? "" : lines[0]);
    for (std::size_t k = 1; k < lines.size(); ++k) control_.Lines().Add(lines[k]);
    QCoreApplication::processEvents();
  }

  void Press(const std::vector<KeyStroke>& keys) {
    // Each key starts from the caret the one before it left, so Ctrl+Home and then End reaches the
    // end of the first row.
    for (const KeyStroke& k : keys) QTest::keyClick(&control_, k.key, k.mods);
  }

  // Half of this is a y inside the first row, one and a half times it a y inside the second.
  int RowHeight() const { return QFontMetrics(control_.font()).height(); }

  // Google Test builds a new fixture for each test, so text and undo history start afresh; the
  // clipboard is shared.
  TextControl control_;
};

}  // namespace kestal
