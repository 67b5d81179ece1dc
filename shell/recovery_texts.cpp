/*
 * Builds the English sentences and fragments that the recovery code joins into message boxes and
 * window titles. Fault words a failed check of the state folder, and the texts about a refused
 * level, a missing folder or an unreadable journal wrap it. Nothing here keeps state; callers put
 * the semicolons between fragments and the line breaks before listed names.
 */
#include "shell/recovery_texts.h"

#include <cstring>

namespace kestal::recovery_texts {

// Gives a fragment without a full stop, so that NoRecoveryFolder and LevelNotUsed can end the
// sentence themselves.
std::string Fault(const StateCheck& check) {
  switch (check.fault) {
    case StateFault::None:
      return check.path;
    case StateFault::NoHome:
      return "neither HOME nor XDG_STATE_HOME is set";
    case StateFault::Link:
      return check.path + " is a symbolic link";
    case StateFault::NotFolder:
      return check.path + " is not a folder";
    case StateFault::NotFile:
      return check.path + " is not a regular file";
    case StateFault::Foreign:
      return check.path + " belongs to another user";
    case StateFault::OpenToOthers:
      return check.path + " can be written by other users";
    // Only this fault reads check.error: ENOENT, for one, gives "<path>: No such file or
    // directory" below.
    case StateFault::System:
      break;
  }
  return check.path + ": " + std::strerror(check.error);
}

// Each line holds at most one name, so that a line can be looked up as a text of its own.
std::string NoRecoveryFolder(const StateCheck& check) {
  return "Unsaved text is not being kept for the next start, because no recovery folder can be "
         "used:\n" +
         Fault(check) + ".";
}

std::string LevelNotUsed(const StateCheck& check) {
  return "Not used by Kestal Notepad, and left as it is:\n" + Fault(check) + ".";
}

std::string WritingFails(const std::string& folder, int error) {
  return "Unsaved text is not being kept for the next start, because the recovery folder " +
         folder + " cannot be written:\n" + std::strerror(error) + ".";
}

std::string WritingWorksAgain(const std::string& folder) {
  return "Unsaved text is being kept in the recovery folder " + folder + " again.";
}

// The closing line break and the one Listed puts before each name leave an empty line under the
// heading.
std::string BroughtBackHeading() {
  return "Kestal Notepad ended without saving these documents. Their unsaved text has been "
         "brought back:\n";
}

std::string NotBroughtBackHeading() {
  return "The unsaved text of these documents cannot be brought back:\n";
}

std::string FilesChangedHeading() {
  return "The unsaved text of these documents cannot be brought back, because their files "
         "have changed since:\n";
}

std::string BroughtBackInPart(const std::string& caption, const std::string& whereKept) {
  return caption + " (brought back up to a damaged part; " + whereKept + ")";
}

std::string IncompleteTitle(const std::string& caption) {
  return caption + " (brought back up to a damaged part)";
}

std::string Unreadable(const StateCheck& check) {
  return "unreadable: " + Fault(check);
}

std::string ReadFailed(const std::string& path, int error) {
  return "unreadable: " + path + ": " + std::strerror(error);
}

// The start-up passes 0 when ReadJournal gives nothing, otherwise where replaying or loading first
// met the damage.
std::string DamagedAt(const std::string& path, std::uint64_t byte) {
  return path + ": damaged at byte " + std::to_string(byte);
}

std::string OtherVersion(const std::string& path) {
  return path + ": written in another version's format";
}

std::string FileChanged(const std::string& caption) {
  return caption;
}

// An empty path means the journal was not moved; two paths may come joined by a comma, the
// journal's and its replacement's.
std::string KeptAs(const std::string& path) {
  return path.empty() ? "the journal is left where it is" : "the journal is kept as " + path;
}

}  // namespace kestal::recovery_texts
