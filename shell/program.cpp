// The program block: the application's title and help file, the main window and the about box,
// then the message loop.
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/guarded_application.h"
#include "platform/qt_dialogs.h"
#include "shell/about_box.h"
#include "shell/fonts.h"
#include "shell/main_form.h"

int main(int argc, char** argv) {
  kestal::QtDialogs dialogs;
  kestal::Application app(dialogs);
  kestal::GuardedApplication qtApp(argc, argv, app);
  kestal::InstallFontSubstitutes();
  app.SetTitle("Kestal Notepad ");
  app.SetHelpFile("Kespad.hlp");
  kestal::TMainForm mainForm(app);
  kestal::TAboutBox aboutBox;
  mainForm.SetAboutBox(aboutBox);
  dialogs.SetOwner(&mainForm);
  QObject::connect(&mainForm, &kestal::TMainForm::Closed, &qtApp, &QApplication::quit,
                   Qt::QueuedConnection);
  mainForm.Start(std::vector<std::string>(argv + 1, argv + argc));
  return qtApp.exec();
}
