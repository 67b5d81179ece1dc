/*
 * Puts a main window and an about box on screen for the shell's tests and reads captions and text
 * back. The constructor builds both windows hidden; ShowMain or StartUp then shows the form.
 * Showing, opening a document and tearing down each end in Settle, so a test sees the outcome of
 * queued events.
 */
#include "tests/shell/shell_fixture.h"

#include <QCoreApplication>
#include <QTest>

#include "platform/text/text_control.h"
#include "shell/fonts.h"

namespace kestal::testing {

ShellTest::ShellTest() {
  TestApplication();
  InstallFontSubstitutes();
  app.SetTitle("Kestal Notepad ");
  form = std::make_unique<TMainForm>(app);
  about = std::make_unique<TAboutBox>();
  form->SetAboutBox(*about);
}

ShellTest::~ShellTest() {
  // The form was handed a reference to the about box, so it goes first.
  form.reset();
  about.reset();
  Settle();
}

void ShellTest::ShowMain() {
  form->show();
  form->activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
  Settle();
}

void ShellTest::StartUp(const std::vector<std::string>& arguments, int splashMs) {
  about->Timer1.setInterval(splashMs);
  form->Start(arguments);
  form->activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
  Settle();
}

TMDIChild& ShellTest::NewDocument() {
  form->FileNewItemClick();
  Settle();
  return *form->ActiveChild();
}

void ShellTest::Type(TMDIChild& child, const QString& text) {
  QTest::keyClick(child.Memo1, Qt::Key_Home, Qt::ControlModifier);
  QTest::keyClicks(child.Memo1, text);
}

std::string ShellTest::Text(const TMDIChild& child) {
  const LineList& lines = child.Memo1->Lines();
  std::string text;
  // CR LF goes between lines but not after the last: "a", "b" gives "a\r\nb".
  for (LineIndex i = 0; i < lines.Count(); ++i) text += (i ? "\r\n" : "") + lines.Get(i);
  return text;
}

std::vector<std::string> ShellTest::Captions() const {
  std::vector<std::string> captions;
  for (const TMDIChild* child : form->Children()) captions.push_back(child->Caption());
  return captions;
}

void Settle() {
  // Handling one event can queue another, hence several rounds.
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::processEvents();
    // processEvents leaves deferred deletes waiting, so they are sent explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

void ShellTest::EndWithoutClosing() {
  form->Recovery().WriteAll();
  form.reset();
  Settle();
}

void ShellTest::NewEditor() {
  form = std::make_unique<TMainForm>(app);
  form->SetAboutBox(*about);
}

}  // namespace kestal::testing
