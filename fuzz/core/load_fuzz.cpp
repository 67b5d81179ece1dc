// Loading: any bytes, cut into lines and joined again with CR LF, are the input with every break
// (CR LF, LF, lone CR) made CR LF; the line list built from them keeps the counting rule.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/memory_line_list.h"
#include "core/text_file.h"

namespace {

std::string BreaksMadeCrLf(const std::string& in) {
  std::string out;
  for (std::size_t i = 0; i < in.size(); ++i) {
    if (in[i] == '\r' || in[i] == '\n') {
      out += "\r\n";
      if (in[i] == '\r' && i + 1 < in.size() && in[i + 1] == '\n') ++i;
    } else {
      out += in[i];
    }
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const kestal::SplitText text = kestal::SplitBytes(input);
  std::string joined;
  for (std::size_t k = 0; k + 1 < text.starts.size(); ++k) {
    if (k > 0) joined += "\r\n";
    joined.append(text.bytes, text.starts[k], text.starts[k + 1] - text.starts[k]);
  }
  if (joined != BreaksMadeCrLf(input)) std::abort();

  const kestal::MemoryLineList list(text);
  const bool endsWithBreak = joined.empty() || joined.ends_with("\r\n");
  const auto pieces = static_cast<kestal::LineIndex>(text.starts.size() - 1);
  if (list.Count() != pieces - (endsWithBreak ? 1 : 0)) std::abort();
  const kestal::TextPos length = static_cast<kestal::TextPos>(joined.size());
  if (list.LineOffset(list.Count()) != (endsWithBreak ? length : length + 2)) std::abort();
  return 0;
}
