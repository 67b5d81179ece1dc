// A fresh folder for one test, removed with everything in it when the test ends.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace kestal::testing {

class TempDir {
 public:
  TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  ~TempDir();

  const std::filesystem::path& Path() const { return path_; }
  // The path of name inside the folder, as a string.
  std::string File(std::string_view name) const;
  // Writes bytes to name (creating the folders on the way) and returns its path.
  std::string Write(std::string_view name, std::string_view bytes) const;
  // Writes bytes to the file at path, wherever it is; fails the test when it cannot.
  static void WriteAt(const std::filesystem::path& path, std::string_view bytes);
  // The bytes of a file; fails the test when it cannot be read.
  static std::string Read(const std::string& path);

 private:
  std::filesystem::path path_;
};

}  // namespace kestal::testing
