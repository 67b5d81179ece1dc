// Reads the input as a journal two ways: as it stands (a frame the CRC does not match ends it at
// once), and with each chunk framed with its right CRC, so that the records' fields, not the
// frames, are what is tried. Replaying never fails but by a refused record, and reading a file
// agrees with reading its bytes.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "core/document/change_journal.h"

namespace {

void Replay(std::string_view bytes) {
  const auto journal = kestal::ReadJournal(bytes);
  if (!journal) return;
  if (journal->wholeBytes > bytes.size() || journal->records.size() != journal->recordAt.size()) {
    std::abort();
  }
  kestal::TextStore store;
  for (const std::string_view record : journal->records) {
    try {
      kestal::ReplayRecord(record, store);
    } catch (const std::out_of_range&) {
      return;  // a damaged record: the text before it stands
    }
  }
}

void ReadAsFile(std::string_view bytes) {
  const int fd = ::memfd_create("journal", MFD_CLOEXEC);
  if (fd < 0) return;
  if (::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size())) {
    const kestal::LoadedJournal loaded = kestal::LoadJournal(fd);
    const auto journal = kestal::ReadJournal(bytes);
    const bool whole = journal && journal->wholeBytes == bytes.size();
    if (whole != (loaded.status == kestal::LoadedJournal::Status::Whole)) std::abort();
    if (journal && loaded.bytes != bytes.substr(0, journal->wholeBytes)) std::abort();
  }
  ::close(fd);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view raw(reinterpret_cast<const char*>(data), size);
  Replay(raw);
  ReadAsFile(raw);
  // A header of this version, then each chunk (its length the byte before it) framed rightly.
  kestal::JournalHeader header;
  header.name = "No name";
  header.base = kestal::JournalHeader::Base::Snapshot;
  std::string framed = kestal::EncodeHeader(header);
  std::size_t at = 0;
  while (at < size) {
    const std::size_t length = std::min<std::size_t>(data[at], size - at - 1);
    framed += kestal::FrameRecord(raw.substr(at + 1, length));
    at += 1 + length;
  }
  Replay(framed);
  return 0;
}
