// The editor's windows on the offscreen platform with scripted dialogs, for the shell's tests.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "platform/application.h"
#include "shell/about_box.h"
#include "shell/child_win.h"
#include "shell/main_form.h"
#include "tests/support/qt_test_support.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/temp_dir.h"

namespace kestal::testing {

// Lets queued events (activation, focus, deferred deletes) run.
void Settle();

class ShellTest : public ::testing::Test {
 protected:
  ShellTest();
  ~ShellTest() override;

  // The main window shown and active, without the start-up sequence.
  void ShowMain();
  // The start-up sequence with the splash cut to splashMs.
  void StartUp(const std::vector<std::string>& arguments, int splashMs = 20);
  TMDIChild& NewDocument();
  // Types text at the start of the document as keystrokes, which marks it modified.
  static void Type(TMDIChild& child, const QString& text);
  static std::string Text(const TMDIChild& child);
  std::vector<std::string> Captions() const;
  // The editor goes away without a normal end (as killed), its recovery journals written.
  void EndWithoutClosing();
  // A new main window in place of the last, on the same state folder.
  void NewEditor();

  ScriptedDialogs dialogs;
  Application app{dialogs};
  TempDir dir;
  std::unique_ptr<TMainForm> form;
  std::unique_ptr<TAboutBox> about;
};

}  // namespace kestal::testing
