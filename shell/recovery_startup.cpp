// The start-up's part of the recovery: every journal an ended run left, brought back into a
// document window of its own, then taken over by this run.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/document_text.h"
#include "platform/base/drive_map.h"
#include "platform/text/model/change_journal.h"
#include "platform/text/text_control.h"
#include "shell/child_win.h"
#include "shell/document_recovery.h"
#include "shell/main_form.h"
#include "shell/recovery_session.h"

namespace kestal {
namespace {

namespace fs = std::filesystem;

std::string ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The journal of one document: a replacement cut short before its rename is taken only when it is
// whole, otherwise the journal it was to replace.
struct Found {
  fs::path path;
  std::string bytes;
  std::optional<ReadJournalResult> journal;
};
Found ReadDocument(const fs::path& path) {
  Found found{path, ReadWhole(path), std::nullopt};
  fs::path replacement = path;
  replacement += ".new";
  std::string newer = ReadWhole(replacement);
  if (auto journal = ReadJournal(newer); journal && journal->wholeBytes == newer.size()) {
    found.bytes = std::move(newer);
    found.path = replacement;
  }
  found.journal = ReadJournal(found.bytes);
  return found;
}

// Opens a window with the journal's text; false (and no window) when its base is gone.
bool Restore(TMainForm& form, const Found& found, std::string& caption) {
  const JournalHeader& header = found.journal->header;
  if (header.base == JournalHeader::Base::File &&
      IdentifyFile(ResolveDriveName(header.name)) != header.file) {
    return false;
  }
  // A document of no file is numbered anew among the windows open now; one that still bears its
  // file's name (an encoded one, which Save asks a name for) keeps it.
  caption = header.hasFile || header.base == JournalHeader::Base::File
                ? header.name
                : UntitledName(UntitledKind::New, form.ChildCount());
  TMDIChild& window = form.OpenChild(true, caption);
  try {
    if (header.base == JournalHeader::Base::File) window.Memo1->Lines().LoadFromFile(header.name);
    for (const std::string_view record : found.journal->records) {
      ReplayRecord(record, window.Memo1->Store());
    }
  } catch (const std::exception&) {
    window.CloseAgreed();
    return false;
  }
  window.HasFile = header.hasFile;
  if (!window.Memo1->Modified()) window.Memo1->SetModified(true);
  return true;
}

// Takes the journal into this run's folder, cut to its whole records, so that this run writes on.
void TakeOver(TMainForm& form, const Found& found, TMDIChild& window) {
  const std::string path = form.Recovery().NewJournalPath();
  if (::truncate(found.path.c_str(), static_cast<off_t>(found.journal->wholeBytes)) == 0 &&
      ::rename(found.path.c_str(), path.c_str()) == 0) {
    if (DocumentRecovery* recovery = form.Recovery().RecoveryOf(window)) recovery->Adopt(path);
  }
}

// The documents of one ended run, if no other editor has taken them first.
void BringBackRun(TMainForm& form, const fs::path& folder, std::vector<std::string>& back,
                  std::vector<std::string>& lost) {
  const int lock = ::open((folder / "lock").c_str(), O_RDWR | O_CLOEXEC);
  if (lock < 0) return;
  if (::flock(lock, LOCK_EX | LOCK_NB) != 0) {
    ::close(lock);
    return;
  }
  std::vector<fs::path> journals;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    if (entry.path().extension() == ".journal") journals.push_back(entry.path());
  }
  std::sort(journals.begin(), journals.end(), [](const fs::path& a, const fs::path& b) {
    const std::string x = a.filename().string(), y = b.filename().string();
    return x.size() != y.size() ? x.size() < y.size() : x < y;
  });
  bool kept = false;
  for (const fs::path& path : journals) {
    const Found found = ReadDocument(path);
    std::string caption;
    if (!found.journal || !Restore(form, found, caption)) {
      if (found.journal) lost.push_back(found.journal->header.name);
      kept = true;
      continue;
    }
    back.push_back(caption);
    TakeOver(form, found, *form.Children().back());
    fs::remove(path, error);
    fs::remove(fs::path(path) += ".new", error);
  }
  if (!kept) {
    fs::remove(folder / "lock", error);
    fs::remove(folder, error);
  }
  ::close(lock);
}

std::string Listed(const std::vector<std::string>& names) {
  std::string list;
  for (const std::string& name : names) list += "\n" + name;
  return list;
}

}  // namespace

void BringBackUnsavedText(TMainForm& form) {
  const std::string own = form.Recovery().Folder();
  if (own.empty()) return;
  const fs::path recovery = fs::path(own).parent_path();
  std::vector<fs::path> runs;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(recovery, error)) {
    if (entry.path().filename().string().starts_with("session-") && entry.path() != own) {
      runs.push_back(entry.path());
    }
  }
  std::sort(runs.begin(), runs.end());
  std::vector<std::string> back;
  std::vector<std::string> lost;
  for (const fs::path& run : runs) BringBackRun(form, run, back, lost);
  if (back.empty() && lost.empty()) return;
  std::string message;
  if (!back.empty()) {
    message =
        "Kestal Notepad ended without saving these documents. Their unsaved text has been "
        "brought back:\n" +
        Listed(back);
  }
  if (!lost.empty()) {
    if (!message.empty()) message += "\n\n";
    message +=
        "The unsaved text of these documents cannot be brought back, because their files "
        "have changed since:\n" +
        Listed(lost);
  }
  form.App().ShowMessage(message);
}

}  // namespace kestal
