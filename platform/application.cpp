#include "platform/application.h"

#include <cstdio>
#include <new>

#include "core/work_progress.h"

namespace kestal {
namespace {

constexpr const char* kOutOfMemory = "Out of memory";
constexpr const char* kUnknownError = "An unexpected error occurred";

}  // namespace

std::string ErrorBoxText(std::string message) {
  // Compared unsigned, so a final non-ASCII byte also gains a stop: "Failed" becomes "Failed.",
  // while "Done." and "Stop!" stay.
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') message += '.';
  return message;
}

void Application::SetHint(const std::string& hint) {
  if (hint == hint_) return;
  // Stored before the call, so onHint reads the new text through Hint().
  hint_ = hint;
  if (onHint) onHint();
}

void Application::ShowMessage(const std::string& text) {
  dialogs_.ShowMessage(title_, text);
}

void Application::ShowException(const std::exception& error) {
  dialogs_.ShowError(title_, ErrorBoxText(error.what()));
}

void Application::Run(const std::function<void()>& handler) noexcept {
  try {
    handler();
  } catch (...) {
    ShowCurrentException();
  }
}

void Application::ShowCurrentException() noexcept {
  try {
    try {
      throw;
    } catch (const WorkCancelled&) {
      // The user stopped it; there is nothing to report.
    } catch (const std::bad_alloc&) {
      dialogs_.ShowError(title_, ErrorBoxText(kOutOfMemory));
    } catch (const std::exception& error) {
      ShowException(error);
    } catch (...) {
      dialogs_.ShowError(title_, ErrorBoxText(kUnknownError));
    }
  } catch (...) {
    // The error box itself failed (most likely out of memory): the terminal is all that is left.
    std::fputs("Kestal Notepad: an error could not be shown\n", stderr);
  }
}

}  // namespace kestal
