// The baseline of an open: a plain read and split of each file named, each timed on its own
// ("read_split FILE SECONDS").
#include <chrono>
#include <cstdio>

#include "core/text_file.h"

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const auto start = std::chrono::steady_clock::now();
    const kestal::SplitText text = kestal::ReadTextFile(argv[i]);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("read_split %s %.4f lines=%zu\n", argv[i], seconds, text.starts.size() - 1);
  }
  return 0;
}
