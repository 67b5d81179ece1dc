// The application object: title, hint notification, the error box, and the one helper
// through which every handler runs so that no exception crosses Qt's frames.
#pragma once

#include <exception>
#include <functional>
#include <string>

#include "platform/dialogs.h"

namespace kestal {

// The text the error box shows for message: a full stop added when its last byte sorts after ".".
std::string ErrorBoxText(std::string message);

class Application {
 public:
  explicit Application(Dialogs& dialogs) : dialogs_(dialogs) {}

  Dialogs& dialogs() { return dialogs_; }

  const std::string& Title() const { return title_; }
  void SetTitle(std::string title) { title_ = std::move(title); }

  // The hint text (the long part of a hint) and the handler told of each change (DisplayHint).
  const std::string& Hint() const { return hint_; }
  void SetHint(const std::string& hint);
  std::function<void()> onHint;

  // Plain message box (ShowMessage): the application title, OK.
  void ShowMessage(const std::string& text);
  // The error box for an exception: stop icon, the application title, a full stop added when the
  // message ends in a character that sorts after ".".
  void ShowException(const std::exception& error);

  // Runs handler; any exception it throws is shown in the error box, then control returns.
  void Run(const std::function<void()>& handler) noexcept;
  // Shows the exception being handled in the error box (std::bad_alloc as "Out of memory.", any
  // other kind as a general message). Call only from inside a catch block.
  void ShowCurrentException() noexcept;

 private:
  Dialogs& dialogs_;
  std::string title_;
  std::string hint_;
};

}  // namespace kestal
