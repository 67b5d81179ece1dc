// The editor's own folder under the user's state folder ($XDG_STATE_HOME, default
// ~/.local/state): where unsaved text and unfinished saves are kept so that a kill costs nothing.
// Everything in it may have been left or planted by anyone: every level is opened relative to the
// one above it without following a link, and used only when it is the user's own.
#pragma once

#include <string>
#include <vector>

namespace kestal {

// An open descriptor, closed with its owner.
class OwnFd {
 public:
  OwnFd() = default;
  explicit OwnFd(int fd) : fd_(fd) {}
  OwnFd(OwnFd&& other) noexcept : fd_(other.Release()) {}
  OwnFd& operator=(OwnFd&& other) noexcept;
  OwnFd(const OwnFd&) = delete;
  OwnFd& operator=(const OwnFd&) = delete;
  ~OwnFd();
  int Get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }
  int Release();

 private:
  int fd_ = -1;
};

// What is wrong with a level of the state folder, or a file in it.
enum class StateFault {
  None,
  NoHome,        // neither $XDG_STATE_HOME (absolute) nor $HOME is set
  Link,          // a symbolic link
  NotFolder,     // something other than a folder where a folder belongs
  NotFile,       // something other than a regular file (a FIFO, a device, a folder)
  Foreign,       // owned by another user
  OpenToOthers,  // a folder that others may write in
  System,        // the system refused (error holds errno)
};

struct StateCheck {
  StateFault fault = StateFault::None;
  int error = 0;
  std::string path;  // the level or file that failed
  bool Ok() const { return fault == StateFault::None; }
};

// The folder's path, "<state home>/kestal-notepad"; nothing is created. Empty when neither
// $XDG_STATE_HOME (absolute) nor $HOME is set.
std::string StateFolderPath();

// Opens the folder name inside the folder parent (its path parentPath), making it with mode 0700
// when create and it is missing. Fails, leaving it as it is, unless it is a folder owned by the
// user that no one else may write in.
OwnFd OpenOwnFolder(int parent, const std::string& parentPath, const std::string& name, bool create,
                    StateCheck& check);

// Opens the file name inside folder with flags (O_CREAT makes it 0600), never through a link and
// never waiting (a FIFO or a device is refused, not read). Fails unless it is a regular file owned
// by the user.
OwnFd OpenOwnFile(int folder, const std::string& folderPath, const std::string& name, int flags,
                  StateCheck& check);

// The names in the open folder, "." and ".." left out, in no particular order.
std::vector<std::string> FolderNames(int folder);

// Whether name in folder is the user's own regular file; a link is not followed.
bool IsOwnRegularFile(int folder, const std::string& name);

// Removes name from folder when it is the user's own regular file; whether it went.
bool RemoveOwnFile(int folder, const std::string& name);

// Makes the folder's renames and removals durable; a folder that cannot be synced is let be.
void SyncFolder(int folder);

// A checked folder of the state tree, held open.
struct StateFolder {
  OwnFd fd;
  std::string path;
  StateCheck check;  // why there is none, when fd is not open
};

// The state folder's sub folder (sub may be empty for the state folder itself), every level from
// the state home down checked as OpenOwnFolder does, and made as needed when create.
StateFolder OpenStateFolder(const std::string& sub, bool create);

}  // namespace kestal
