// The encoded format: encoding then decoding gives any lines back byte for byte, and reading a
// key from or decoding arbitrary lines stays inside them.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/encoded_document.h"
#include "core/memory_line_list.h"

namespace {

std::vector<std::string> LinesOf(const kestal::LineList& list) {
  std::vector<std::string> lines;
  for (kestal::LineIndex i = 0; i < list.Count(); ++i) lines.push_back(list.Get(i));
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const std::string password = in.ConsumeRandomLengthString(8);
  const bool finalBreak = in.ConsumeBool();
  std::vector<std::string> lines;
  while (in.remaining_bytes() > 0) lines.push_back(in.ConsumeRandomLengthString(64));
  kestal::MemoryLineList list;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i + 1 == lines.size() && !finalBreak) {
      list.Put(list.Count(), lines[i]);
    } else {
      list.Add(lines[i]);
    }
  }

  // Arbitrary lines as if they were encoded.
  kestal::MemoryLineList arbitrary = list;
  static_cast<void>(kestal::IsEncoded(arbitrary));
  if (kestal::StoredKey(arbitrary).has_value()) kestal::DecodeDocument(arbitrary);

  const std::vector<std::string> before = LinesOf(list);
  const kestal::Key key = kestal::MakeKey(password);
  kestal::EncodeDocument(list, key);
  if (!kestal::IsEncoded(list) || kestal::StoredKey(list) != key) std::abort();
  kestal::DecodeDocument(list);
  if (LinesOf(list) != before) std::abort();
  return 0;
}
