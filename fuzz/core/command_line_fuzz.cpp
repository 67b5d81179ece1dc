// Joining the command line: one name per argument that starts one, each the run of arguments from
// there glued with single spaces; nothing else appears.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const kestal::CommandLineRules rules{.rootedPathStartsName = in.ConsumeBool()};
  std::vector<std::string> arguments;
  while (in.remaining_bytes() > 0) arguments.push_back(in.ConsumeRandomLengthString(12));

  std::vector<std::string> expected;
  for (const std::string& a : arguments) {
    const bool starts =
        (a.size() >= 2 && a[1] == ':') || (rules.rootedPathStartsName && a.starts_with('/'));
    if (starts) {
      expected.push_back(a);
    } else if (!expected.empty()) {
      expected.back() += " " + a;
    }
  }
  if (kestal::JoinCommandLine(arguments, rules) != expected) std::abort();
  return 0;
}
