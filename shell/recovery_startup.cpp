// The start-up's part of the recovery: every journal an ended run left, brought back into a
// document window of its own, then taken over by this run. A journal that gives back less than it
// held, or nothing, is set aside, never deleted, and named with the reason.
#include <QString>
#include <cerrno>
#include <optional>

#include "core/document/change_journal.h"
#include "core/document_text.h"
#include "core/save_note.h"
#include "platform/application.h"
#include "platform/base/drive_map.h"
#include "platform/text/text_control.h"
#include "platform/ui_language.h"
#include "shell/child_win.h"
#include "shell/document_recovery.h"
#include "shell/recovery_session.h"
#include "shell/recovery_texts.h"

namespace kestal {
namespace {

namespace texts = recovery_texts;

std::string Listed(const std::vector<std::string>& names) {
  std::string list;
  for (const std::string& name : names) list += "\n" + name;
  return list;
}

// The journal an ended run left for one document, read: a replacement cut short before its
// rename is taken only when it is whole, otherwise the journal it was to replace.
struct Chosen {
  LoadedJournal loaded;
  bool replacement = false;
  std::string path;
};

// Nothing, and why in unreadable, when neither can be read.
std::optional<Chosen> Choose(const EndedRun& run, const LeftJournal& left,
                             std::string& unreadable) {
  Chosen chosen;
  if (left.replacement) {
    chosen.loaded = LoadJournal(left.replacement.Get());
    chosen.replacement = true;
    chosen.path = run.Path() + "/" + left.name + ".new";
    if (chosen.loaded.status == LoadedJournal::Status::Whole || !left.hasJournal) return chosen;
  }
  if (!left.hasJournal) {
    unreadable = texts::Unreadable(left.replacementCheck);
    return std::nullopt;
  }
  if (!left.journal) {
    unreadable = texts::Unreadable(left.journalCheck);
    return std::nullopt;
  }
  chosen.loaded = LoadJournal(left.journal.Get());
  chosen.replacement = false;
  chosen.path = run.Path() + "/" + left.name;
  return chosen;
}

// Where the text can be had whole from: the first record to replay over an empty text, or over
// the base file when that is still as it was. Nothing when only a changed file could give it.
std::optional<std::size_t> FirstWholeRecord(const ReadJournalResult& journal, bool& overFile) {
  overFile = journal.header.base == JournalHeader::Base::File;
  if (!overFile || IdentifyFile(ResolveDriveName(journal.header.name)) == journal.header.file) {
    return 0;
  }
  // A snapshot after the base holds everything before it.
  overFile = false;
  for (std::size_t k = journal.records.size(); k-- > 0;) {
    if (!journal.records[k].empty() && journal.records[k][0] == 'S') return k;
  }
  return std::nullopt;
}

}  // namespace

// What the start says, by kind.
struct RecoverySession::StartReport {
  std::vector<std::string> back;
  std::vector<std::string> notBack;
  std::vector<std::string> changed;
  std::vector<std::string> refused;
};

void RecoverySession::BringBack(EndedRun& run, const LeftJournal& left, StartReport& report) {
  std::string unreadable;
  std::optional<Chosen> chosen = Choose(run, left, unreadable);
  if (!chosen) {
    report.notBack.push_back(unreadable);
    return;
  }
  const LoadedJournal& loaded = chosen->loaded;
  // What was read only in part, or not at all, is moved where no start reads it again.
  const auto setAside = [&] {
    std::string kept = run.SetAside(left, chosen->replacement);
    if (!chosen->replacement && left.replacement) {
      const std::string other = run.SetAside(left, true);
      if (!other.empty()) kept += ", " + other;
    }
    return texts::KeptAs(kept);
  };
  if (loaded.status == LoadedJournal::Status::Unreadable) {
    report.notBack.push_back(texts::ReadFailed(chosen->path, loaded.error) + "; " + setAside());
    return;
  }
  if (loaded.status == LoadedJournal::Status::OtherVersion) {
    report.notBack.push_back(texts::OtherVersion(chosen->path) + "; " + setAside());
    return;
  }
  const std::optional<ReadJournalResult> journal = ReadJournal(loaded.bytes);
  if (!journal) {
    report.notBack.push_back(texts::DamagedAt(chosen->path, 0) + "; " + setAside());
    return;
  }
  const JournalHeader& header = journal->header;
  bool overFile = false;
  const std::optional<std::size_t> first = FirstWholeRecord(*journal, overFile);
  if (!first) {
    report.changed.push_back(texts::FileChanged(header.name) + " (" + setAside() + ")");
    return;
  }
  // A document of no file is numbered anew among the windows open now; one that still bears its
  // file's name (an encoded one, which Save asks a name for) keeps it.
  const std::string caption =
      header.hasFile || header.base == JournalHeader::Base::File
          ? header.name
          : UntitledName(UntitledKind::New, static_cast<int>(owner_.Children().size()));
  TMDIChild& window = owner_.OpenChild(true, caption);
  try {
    if (overFile) window.Memo1->Lines().LoadFromFile(ResolveDriveName(header.name), header.name);
  } catch (const std::exception&) {
    window.CloseAgreed();
    report.changed.push_back(texts::FileChanged(header.name) + " (" + setAside() + ")");
    return;
  }
  std::optional<std::uint64_t> damagedAt;
  for (std::size_t k = *first; k < journal->records.size() && !damagedAt; ++k) {
    try {
      ReplayRecord(journal->records[k], window.Memo1->Store());
    } catch (const std::exception&) {
      damagedAt = journal->recordAt[k];
    }
  }
  if (!damagedAt && loaded.status == LoadedJournal::Status::Damaged) damagedAt = loaded.damagedAt;
  window.HasFile = header.hasFile;
  if (!window.Memo1->Modified()) window.Memo1->SetModified(true);
  DocumentRecovery* recovery = RecoveryOf(window);
  if (damagedAt) {
    // The window says so until its text is saved or replaced by its file's.
    window.setWindowTitle(QString::fromUtf8(LocalMessage(texts::IncompleteTitle(caption))));
    QObject::connect(window.Memo1, &TextControl::ModifiedSet, &window,
                     [window = &window](bool modified) {
                       if (!modified) window->SetCaption(window->Caption());
                     });
    report.back.push_back(texts::BroughtBackInPart(caption, setAside()) + "\n  " +
                          texts::DamagedAt(chosen->path, *damagedAt));
    if (recovery) recovery->StartAnew();
    return;
  }
  report.back.push_back(caption);
  const std::string path =
      *first == 0 ? run.MoveInto(*folder_, left, chosen->replacement) : std::string();
  if (!path.empty() && recovery) {
    recovery->Adopt(path);
    return;
  }
  // Brought back from a snapshot past a changed base (or not movable): the old journal goes only
  // once this run's own holds the whole text.
  if (!recovery) return;
  recovery->StartAnew();
  recovery->Write();
  writer_.Wait();
  if (!writer_.Health().failing) run.Remove(left);
}

void RecoverySession::BringBackUnsavedText() {
  StartReport report;
  std::vector<StateCheck> refused;
  std::vector<EndedRun> runs;
  if (!Folder().empty()) runs = folder_->TakeEndedRuns(refused);
  // The saves folder is named here too, so that the start says all of it in one message; a level
  // above it that failed is named once, as the recovery folder's.
  const StateFolder saves = OpenStateFolder("saves", false);
  const bool noSaves = saves.check.fault == StateFault::System && saves.check.error == ENOENT;
  if (!saves.fd && !noSaves && saves.check.path.ends_with("/saves")) refused.push_back(saves.check);
  for (StateCheck& note : RefusedSaveNotes(saves)) refused.push_back(std::move(note));
  for (const StateCheck& check : refused) report.refused.push_back(texts::LevelNotUsed(check));
  for (EndedRun& run : runs) {
    for (const LeftJournal& left : run.Journals()) BringBack(run, left, report);
  }
  runs.clear();
  std::string message;
  const auto add = [&message](const std::string& part) {
    if (!message.empty()) message += "\n\n";
    message += part;
  };
  if (Folder().empty()) {
    toldNoFolder_ = true;
    add(texts::NoRecoveryFolder(folder_->Problem()));
  }
  if (!report.back.empty()) add(texts::BroughtBackHeading() + Listed(report.back));
  if (!report.changed.empty()) add(texts::FilesChangedHeading() + Listed(report.changed));
  if (!report.notBack.empty()) add(texts::NotBroughtBackHeading() + Listed(report.notBack));
  for (const std::string& line : report.refused) add(line);
  if (!message.empty()) owner_.App().ShowMessage(message);
}

}  // namespace kestal
