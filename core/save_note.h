// A save that a kill must not leave half done keeps a note in the editor's state folder
// ("saves"), locked by the saving process for as long as the save runs. A save in place notes its
// target, keeps the whole new text beside the note and marks it complete before the target is
// touched; a replacement notes the name its new file has for the moment before it takes the
// target's place. The next start finishes or undoes every save whose note no running editor holds.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/state_folder.h"

namespace kestal {

class SaveNote {
 public:
  SaveNote() = default;
  SaveNote(const SaveNote&) = delete;
  SaveNote& operator=(const SaveNote&) = delete;
  // Releases the note; one not removed is left for the next start to finish or undo.
  ~SaveNote();

  // Notes a new file about to be given the name temp and then renamed over target. false when
  // there is no state folder or the note cannot be written.
  bool BeginReplacement(const std::string& temp, const std::string& target);
  // Notes, durably, a save in place over target (the file device/inode), and creates the file
  // that is to hold the new text. Returns that file's descriptor (the caller's to close), or -1.
  int BeginInPlace(const std::string& target, dev_t device, ino_t inode);
  // Notes the new text complete, size bytes already synced, with what the target (open as
  // target, for reading too where it may be) holds now: from then on the next start writes the
  // text over it, as long as it is exactly as this save leaves it.
  bool MarkComplete(std::uint64_t size, int target);
  bool Complete() const { return complete_; }
  // The last Begin failed because no state folder of the user's own could be used.
  bool NoFolder() const { return noFolder_; }
  // The save is over: done, or given up before the target was touched. The note and its text go.
  void Remove();

 private:
  bool Create(const std::string& content, bool durable);
  std::string NameOf(std::string_view end) const;

  OwnFd folder_;
  std::string id_;
  int fd_ = -1;
  bool hasText_ = false;
  bool complete_ = false;
  bool noFolder_ = false;
};

// Copies size bytes from the start of from over the start of to, cuts to at that size and syncs
// it.
bool CopyOver(int from, int to, std::uint64_t size);

struct RepairedSave {
  std::string target;
  bool finished;  // the target holds the text being saved; otherwise its text from before
  // Where the text being saved still is when the target was left as it is, because it is no
  // longer as that save left it (changed, replaced, its name gone) or cannot be written: it is to
  // be brought back as an unsaved document under the target's name, then DropKeptText. Empty
  // otherwise.
  std::string keptText;
};

// Finishes or undoes every unfinished save whose note no running editor holds, and says which.
std::vector<RepairedSave> RepairUnfinishedSaves();

// The kept text of a repaired save is now held elsewhere (an unsaved document): it and its note go.
void DropKeptText(const RepairedSave& save);

// The file named target (device/inode; 0 for a file that is new) holds the newest text: every other
// save of it noted and held by no running editor (one that failed part way) is ended, so that no
// start writes its older text over this one. Notes match by the target's name or its file.
void EndEarlierSaves(const std::string& target, dev_t device, ino_t inode);

// The notes in the saves folder (opened with OpenStateFolder) that are not the user's own regular
// files: never read, named.
std::vector<StateCheck> RefusedSaveNotes(const StateFolder& saves);

}  // namespace kestal
