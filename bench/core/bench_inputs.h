// The generated inputs of the core benchmarks: texts of about 80-byte lines with CR LF or LF
// breaks, one long line, and nothing but LF or CR LF breaks (every line empty), written once
// under bench-data/ and reused.
#pragma once

#include <cstdint>
#include <string>

namespace kestal::bench {

enum class Shape { CrLfLines, LfLines, OneLine, Breaks, CrLfBreaks };

// The file's path; it is generated when missing or of another size.
std::string InputFile(Shape shape, std::uint64_t bytes);
std::string ReadWhole(const std::string& path);

}  // namespace kestal::bench
