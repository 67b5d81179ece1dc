// Deterministic text made of words from a small vocabulary, so every run measures the same bytes.
#include "bench/core/bench_inputs.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>

namespace kestal::bench {
namespace {

constexpr std::array<std::string_view, 16> kWords = {
    "the",  "editor", "opens", "a",     "document", "window", "and",   "saves",
    "text", "lines",  "of",    "bytes", "with",     "breaks", "every", "search"};

std::string Generate(Shape shape, std::uint64_t bytes) {
  if (shape == Shape::Breaks) return std::string(bytes, '\n');
  if (shape == Shape::CrLfBreaks) {
    std::string text;
    text.reserve(bytes);
    while (text.size() + 2 <= bytes) text += "\r\n";
    // An odd size leaves one byte over: for 5 the loop stops at 4, and the resize adds a lone CR.
    text.resize(bytes, '\r');
    return text;
  }
  std::string text;
  text.reserve(bytes);
  const std::string_view lineBreak = shape == Shape::CrLfLines ? "\r\n" : "\n";
  std::uint32_t seed = 1;
  std::size_t lineStart = 0;
  while (text.size() < bytes) {
    seed = seed * 1664525u + 1013904223u;
    // The upper bits pick the word, because the low bits of such a generator repeat after short
    // periods.
    text += kWords[(seed >> 16) % kWords.size()];
    // The limit varies with the seed from 72 to 83 bytes, and it is tested only after a whole
    // word.
    if (shape != Shape::OneLine && text.size() - lineStart >= 72 + (seed >> 8) % 12) {
      text += lineBreak;
      lineStart = text.size();
    } else {
      text += ' ';
    }
  }
  // The last word or break may run past the size and is cut, so a final CR LF can lose its LF.
  text.resize(bytes);
  return text;
}

}  // namespace

std::string InputFile(Shape shape, std::uint64_t bytes) {
  // Indexed by Shape's value, so the order must match the enum.
  static constexpr std::array<std::string_view, 5> kNames = {"crlf", "lf", "line", "breaks",
                                                             "crlf-breaks"};
  const std::filesystem::path dir = KESTAL_BENCH_DATA;
  std::filesystem::create_directories(dir);
  const std::filesystem::path path =
      dir / (std::string(kNames[static_cast<int>(shape)]) + "-" + std::to_string(bytes) + ".txt");
  // With error given, a missing file yields the largest uintmax_t instead of throwing, which
  // differs from bytes and so leads to generation. Size is the whole test: after a change to
  // Generate, delete the old files.
  std::error_code error;
  if (std::filesystem::file_size(path, error) != bytes) {
    const std::string text = Generate(shape, bytes);
    std::ofstream(path, std::ios::binary).write(text.data(), static_cast<std::streamsize>(bytes));
  }
  return path.string();
}

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace kestal::bench
