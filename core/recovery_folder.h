// The recovery folder's format. Under the state folder's "recovery" each running editor has a
// folder "session-XXXXXX", made as ".starting-XXXXXX" and named only once its "lock" is held (so no
// other editor takes it for an ended run's), holding a journal "document-N.journal" per document,
// with "document-N.journal.new" beside it while it is replaced whole. A session folder whose lock
// nobody holds is what a run left that did not end normally. A journal that cannot be brought back
// whole is set aside in the recovery folder as "kept-XXXXXX-document-N.journal", where no start
// reads it again but the user still finds it.
#pragma once

#include <string>
#include <vector>

#include "core/state_folder.h"

namespace kestal {

class RecoveryFolder;

// What an ended run left of one document: its journal and the replacement of it, when they are
// there, each opened for reading as OpenOwnFile does.
struct LeftJournal {
  std::string name;  // "document-N.journal"
  OwnFd journal;
  StateCheck journalCheck;
  bool hasJournal = false;  // a file of that name is there, whether or not it could be opened
  OwnFd replacement;
  StateCheck replacementCheck;
  bool hasReplacement = false;
};

// An ended run's folder, locked by this run until it is settled.
class EndedRun {
 public:
  EndedRun(OwnFd folder, OwnFd lock, std::string path, std::string recovery, int recoveryFd);
  EndedRun(EndedRun&&) noexcept = default;
  EndedRun& operator=(EndedRun&&) noexcept = delete;
  EndedRun(const EndedRun&) = delete;
  EndedRun& operator=(const EndedRun&) = delete;
  // Removes the folder when nothing but its lock is left, and lets it go.
  ~EndedRun();

  const std::string& Path() const { return path_; }
  // The run's journals in the order they were made.
  std::vector<LeftJournal> Journals() const;
  // Moves the file the journal (or its replacement) is into own's folder, as a new journal of
  // that run; the other of the two goes. Returns the new path, or an empty one.
  std::string MoveInto(RecoveryFolder& own, const LeftJournal& left, bool replacement);
  // Sets the journal (or its replacement) aside where no start reads it; the path it now has, or
  // an empty one when it cannot be moved.
  std::string SetAside(const LeftJournal& left, bool replacement);
  // Removes what is left of a journal that was brought back whole: name and name.new, when they
  // are the user's own regular files.
  void Remove(const LeftJournal& left);

 private:
  OwnFd folder_;
  OwnFd lock_;
  std::string path_;
  std::string recovery_;
  int recoveryFd_;
};

// This run's own folder, claimed for as long as the object lives.
class RecoveryFolder {
 public:
  RecoveryFolder();
  RecoveryFolder(const RecoveryFolder&) = delete;
  RecoveryFolder& operator=(const RecoveryFolder&) = delete;
  // A normal end leaves nothing: the folder goes when it holds no journal.
  ~RecoveryFolder();

  // Empty when no recovery folder can be used; Problem() then says why.
  const std::string& Folder() const { return folder_; }
  const StateCheck& Problem() const { return problem_; }
  int FolderFd() const { return session_.Get(); }
  // A journal name in this folder not used before, and its path.
  std::string NewJournalName();
  std::string NewJournalPath() { return folder_ + "/" + NewJournalName(); }
  // The runs that ended without a normal end, each locked, oldest name first; runs still going
  // are left out, levels that fail the checks are named in refused and left as they are.
  std::vector<EndedRun> TakeEndedRuns(std::vector<StateCheck>& refused);

 private:
  OwnFd recovery_;
  std::string recoveryPath_;
  OwnFd session_;
  OwnFd lock_;
  std::string folder_;
  StateCheck problem_;
  int journals_ = 0;
};

}  // namespace kestal
