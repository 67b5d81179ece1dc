// The program block: the application's title, the main window and the about box,
// then the message loop.
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/guarded_application.h"
#include "platform/qt_dialogs.h"
#include "platform/quit_signals.h"
#include "platform/text/code_page.h"
#include "platform/ui_language.h"
#include "shell/about_box.h"
#include "shell/fonts.h"
#include "shell/main_form.h"
#include "shell/recovery_session.h"
#include "shell/terminal.h"
#include "shell/titles.h"

namespace {

// The terminal's part of a start: a sole --help or --version is answered there and ends the
// program with this exit status; the arguments that will open nothing are named on stderr.
std::optional<int> AnswerTerminal(const std::vector<std::string>& arguments) {
  if (kestal::AnswerInfoRequest(arguments, std::cout)) return 0;
  kestal::ReportIgnoredArguments(arguments, std::cerr);
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  // A save past the file size limit fails with its message instead of ending the editor and
  // every unsaved document with it.
  std::signal(SIGXFSZ, SIG_IGN);
  // Every argument is part of a file name, so Qt is given none to take out as its own options
  // ("-style", "-reverse" and the like); its settings come from its environment variables.
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  if (const std::optional<int> status = AnswerTerminal(arguments)) return *status;
  // Before any thread converts text: the code page is the same for the whole run.
  kestal::UseEnvironmentCodePage(std::cerr);
  kestal::QtDialogs dialogs;
  kestal::Application app(dialogs);
  int qtArgc = 1;
  kestal::GuardedApplication qtApp(qtArgc, argv, app);
  kestal::InstallTranslations(
      kestal::MessagesLanguage([](const char* name) { return std::getenv(name); }));
  kestal::InstallFontSubstitutes();
  app.SetTitle(kestal::kApplicationTitle);
  kestal::TMainForm mainForm(app);
  kestal::TAboutBox aboutBox;
  mainForm.SetAboutBox(aboutBox);
  dialogs.SetOwner(&mainForm);
  QObject::connect(&mainForm, &kestal::TMainForm::Closed, &qtApp, &QApplication::quit,
                   Qt::QueuedConnection);
  // Nobody may be there to answer a question: the unsaved text is kept for the next start instead.
  kestal::QuitSignals quitSignals;
  QObject::connect(&quitSignals, &kestal::QuitSignals::Received, [&mainForm](int signal) {
    mainForm.Recovery().WriteAllThen([signal] { kestal::QuitSignals::EndBy(signal); });
  });
  mainForm.Start(arguments);
  return qtApp.exec();
}
