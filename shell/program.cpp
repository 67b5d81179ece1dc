// The program block: the application's title and help file, the main window and the about box,
// then the message loop.
#include <csignal>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/guarded_application.h"
#include "platform/qt_dialogs.h"
#include "shell/about_box.h"
#include "shell/fonts.h"
#include "shell/main_form.h"
#include "shell/titles.h"

int main(int argc, char** argv) {
  // A save past the file size limit fails with its message instead of ending the editor and
  // every unsaved document with it.
  std::signal(SIGXFSZ, SIG_IGN);
  kestal::QtDialogs dialogs;
  kestal::Application app(dialogs);
  // Every argument is part of a file name, so Qt is given none to take out as its own options
  // ("-style", "-reverse" and the like); its settings come from its environment variables.
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  int qtArgc = 1;
  kestal::GuardedApplication qtApp(qtArgc, argv, app);
  kestal::InstallFontSubstitutes();
  app.SetTitle(kestal::kApplicationTitle);
  app.SetHelpFile("Kespad.hlp");
  kestal::TMainForm mainForm(app);
  kestal::TAboutBox aboutBox;
  mainForm.SetAboutBox(aboutBox);
  dialogs.SetOwner(&mainForm);
  QObject::connect(&mainForm, &kestal::TMainForm::Closed, &qtApp, &QApplication::quit,
                   Qt::QueuedConnection);
  mainForm.Start(arguments);
  return qtApp.exec();
}
