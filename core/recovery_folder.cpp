/*
 * Claims a locked session folder for this run's journals and hands out the folders of ended runs,
 * so that their journals can be moved, set aside or removed. Ownership rests on flock: a run holds
 * its folder's lock through an open descriptor, and a session folder whose lock can be taken at
 * once belongs to no running editor. RecoveryFolder comes first, since TakeEndedRuns makes each
 * EndedRun from it and lends it the recovery folder's descriptor. On destruction both classes
 * remove their folder if only the lock is left in it, so a remaining journal keeps it for a later
 * start.
 */
#include "core/recovery_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <random>

namespace kestal {
namespace {

constexpr std::string_view kSession = "session-";
constexpr std::string_view kStarting = ".starting-";
constexpr std::string_view kJournalEnd = ".journal";
constexpr std::string_view kReplacementEnd = ".journal.new";
constexpr std::string_view kKept = "kept-";
constexpr char kLock[] = "lock";

// Six base-62 digits from one 64-bit draw: 62^6 is about 5.7e10, far below 2^64. Nothing here
// relies on the suffix being unique; callers try another when the name is taken.
std::string RandomSuffix() {
  thread_local std::mt19937_64 random{std::random_device{}()};
  static const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::string suffix;
  for (std::uint64_t bits = random(), i = 0; i < 6; ++i, bits /= 62) suffix += kChars[bits % 62];
  return suffix;
}

// document-2 before document-10.
bool MadeBefore(const std::string& a, const std::string& b) {
  // The names differ only in their number, written without leading zeros, so a shorter name has
  // the smaller number and equal lengths compare as text.
  return a.size() != b.size() ? a.size() < b.size() : a < b;
}

// Whether a file whose open was refused is there all the same (a link, a FIFO, someone else's).
bool There(const StateCheck& refused) {
  // Only ENOENT counts as absence; with any other refusal the file is reported as there, along
  // with its check.
  return refused.fault != StateFault::System || refused.error != ENOENT;
}

}  // namespace

// recoveryFd is borrowed, not owned: the RecoveryFolder it comes from must outlive this object.
EndedRun::EndedRun(OwnFd folder, OwnFd lock, std::string path, std::string recovery, int recoveryFd)
    : folder_(std::move(folder)),
      lock_(std::move(lock)),
      path_(std::move(path)),
      recovery_(std::move(recovery)),
      recoveryFd_(recoveryFd) {}

EndedRun::~EndedRun() {
  // A moved-from run has no folder and must not remove the one its successor now holds.
  if (!folder_) return;
  const std::vector<std::string> names = FolderNames(folder_.Get());
  // The lock file goes first because AT_REMOVEDIR takes only an empty folder. lock_ itself is
  // still held here, as members are destroyed after this body.
  if (names.size() == 1 && names[0] == kLock && RemoveOwnFile(folder_.Get(), kLock)) {
    const std::string name = path_.substr(path_.rfind('/') + 1);
    ::unlinkat(recoveryFd_, name.c_str(), AT_REMOVEDIR);
  }
}

std::vector<LeftJournal> EndedRun::Journals() const {
  std::vector<std::string> documents;
  for (const std::string& name : FolderNames(folder_.Get())) {
    if (name.ends_with(kJournalEnd)) documents.push_back(name);
    if (name.ends_with(kReplacementEnd)) {
      // Lists a document even when only its replacement is left: "document-3.journal.new" loses
      // four characters and becomes "document-3.journal".
      documents.push_back(
          name.substr(0, name.size() - (kReplacementEnd.size() - kJournalEnd.size())));
    }
  }
  std::sort(documents.begin(), documents.end(), MadeBefore);
  // A journal and its replacement give the same name twice; the sort has put the two side by side,
  // as unique needs.
  documents.erase(std::unique(documents.begin(), documents.end()), documents.end());
  std::vector<LeftJournal> journals;
  for (const std::string& name : documents) {
    LeftJournal left;
    left.name = name;
    left.journal = OpenOwnFile(folder_.Get(), path_, name, O_RDONLY, left.journalCheck);
    left.hasJournal = left.journal || There(left.journalCheck);
    left.replacement =
        OpenOwnFile(folder_.Get(), path_, name + ".new", O_RDONLY, left.replacementCheck);
    left.hasReplacement = left.replacement || There(left.replacementCheck);
    journals.push_back(std::move(left));
  }
  return journals;
}

std::string EndedRun::MoveInto(RecoveryFolder& own, const LeftJournal& left, bool replacement) {
  if (own.Folder().empty()) return {};
  const std::string from = replacement ? left.name + ".new" : left.name;
  // renameat would silently replace an existing file, so the target must be a name not used before
  // in own's folder.
  const std::string to = own.NewJournalName();
  if (::renameat(folder_.Get(), from.c_str(), own.FolderFd(), to.c_str()) != 0) return {};
  const std::string other = replacement ? left.name : left.name + ".new";
  // Only after the rename has worked, so a failed move leaves both files in place.
  RemoveOwnFile(folder_.Get(), other);
  SyncFolder(own.FolderFd());
  return own.Folder() + "/" + to;
}

// Unlike MoveInto, leaves the other of the two files where it is.
std::string EndedRun::SetAside(const LeftJournal& left, bool replacement) {
  const std::string from = replacement ? left.name + ".new" : left.name;
  // Skips the slash and "session-": a path ending in "/session-Ab12Cd" gives "Ab12Cd", and the
  // kept name becomes "kept-Ab12Cd-document-2.journal".
  const std::string run = path_.substr(path_.rfind('/') + 1 + kSession.size());
  for (int attempt = 0; attempt < 100; ++attempt) {
    // The run's own suffix first; another kept file of that name gets a fresh one.
    std::string to(kKept);
    to += attempt == 0 ? run : RandomSuffix();
    to += "-";
    to += from;
    // Never over another kept file.
    if (::renameat2(folder_.Get(), from.c_str(), recoveryFd_, to.c_str(), RENAME_NOREPLACE) == 0) {
      SyncFolder(recoveryFd_);
      return recovery_ + "/" + to;
    }
    if (errno != EEXIST) return {};
  }
  return {};
}

void EndedRun::Remove(const LeftJournal& left) {
  for (const std::string& name : {left.name, left.name + ".new"}) {
    RemoveOwnFile(folder_.Get(), name);
  }
}

// On failure folder_ stays empty, but recovery_ may be open already, and TakeEndedRuns then still
// works.
RecoveryFolder::RecoveryFolder() {
  StateFolder recovery = OpenStateFolder("recovery", true);
  if (!recovery.fd) {
    problem_ = recovery.check;
    return;
  }
  recovery_ = std::move(recovery.fd);
  recoveryPath_ = std::move(recovery.path);
  for (int attempt = 0; attempt < 100 && folder_.empty(); ++attempt) {
    const std::string suffix = RandomSuffix();
    const std::string starting = std::string(kStarting) + suffix;
    if (::mkdirat(recovery_.Get(), starting.c_str(), 0700) != 0) {
      if (errno == EEXIST) continue;
      problem_ = StateCheck{StateFault::System, errno, recoveryPath_};
      return;
    }
    StateCheck check;
    OwnFd session = OpenOwnFolder(recovery_.Get(), recoveryPath_, starting, false, check);
    OwnFd lock = session ? OpenOwnFile(session.Get(), recoveryPath_ + "/" + starting, kLock,
                                       O_RDWR | O_CREAT | O_EXCL, check)
                         : OwnFd();
    const std::string named = std::string(kSession) + suffix;
    // RENAME_NOREPLACE matters because a plain rename may replace an empty folder of that name.
    if (lock && ::flock(lock.Get(), LOCK_EX | LOCK_NB) == 0 &&
        ::renameat2(recovery_.Get(), starting.c_str(), recovery_.Get(), named.c_str(),
                    RENAME_NOREPLACE) == 0) {
      session_ = std::move(session);
      lock_ = std::move(lock);
      folder_ = recoveryPath_ + "/" + named;
      return;
    }
    // Saved before the clean-up calls below can overwrite errno.
    const int error = errno;
    if (session) ::unlinkat(session.Get(), kLock, 0);
    ::unlinkat(recovery_.Get(), starting.c_str(), AT_REMOVEDIR);
    problem_ = check.Ok() ? StateCheck{StateFault::System, error, recoveryPath_} : check;
    // Only a name clash is tried again. Its error stays in problem_ even if a later attempt
    // succeeds, so problem_ has meaning only while folder_ is empty.
    if (!check.Ok() || error != EEXIST) return;
  }
}

RecoveryFolder::~RecoveryFolder() {
  if (!session_) return;
  const std::vector<std::string> names = FolderNames(session_.Get());
  if (names.size() == 1 && names[0] == kLock) {
    ::unlinkat(session_.Get(), kLock, 0);
    const std::string name = folder_.substr(folder_.rfind('/') + 1);
    ::unlinkat(recovery_.Get(), name.c_str(), AT_REMOVEDIR);
  }
}

// Counts up before use, so the first name is "document-1.journal"; a number is spent even when the
// move that asked for it fails.
std::string RecoveryFolder::NewJournalName() {
  return "document-" + std::to_string(++journals_) + std::string(kJournalEnd);
}

std::vector<EndedRun> RecoveryFolder::TakeEndedRuns(std::vector<StateCheck>& refused) {
  std::vector<EndedRun> runs;
  if (!recovery_) return runs;
  // With no own folder, rfind gives npos, npos + 1 wraps to 0 and own is empty, which equals no
  // session name.
  const std::string own = folder_.substr(folder_.rfind('/') + 1);
  std::vector<std::string> names = FolderNames(recovery_.Get());
  // Gives a repeatable order; the suffixes are random and say nothing of age.
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    // This also passes over kept files and folders still under their starting name.
    if (!name.starts_with(kSession) || name == own) continue;
    StateCheck check;
    OwnFd folder = OpenOwnFolder(recovery_.Get(), recoveryPath_, name, false, check);
    const std::string path = recoveryPath_ + "/" + name;
    OwnFd lock = folder ? OpenOwnFile(folder.Get(), path, kLock, O_RDWR, check) : OwnFd();
    if (!lock) {
      refused.push_back(check);
      continue;
    }
    if (::flock(lock.Get(), LOCK_EX | LOCK_NB) != 0) continue;  // a run still going
    runs.emplace_back(std::move(folder), std::move(lock), path, recoveryPath_, recovery_.Get());
  }
  return runs;
}

}  // namespace kestal
