// The errors the editor reports in its error box; what() is the exact message shown.
#pragma once

#include <stdexcept>
#include <string>

namespace kestal {

class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class FileOpenError : public Error {
 public:
  explicit FileOpenError(const std::string& name) : Error("Cannot open file " + name) {}
};

class FileCreateError : public Error {
 public:
  explicit FileCreateError(const std::string& name) : Error("Cannot create file " + name) {}
};

// A save in place keeps the whole new text in the state folder first; without one it is refused.
class NoRecoveryFolderError : public Error {
 public:
  explicit NoRecoveryFolderError(const std::string& name)
      : Error(name + " cannot be saved in place without a recovery folder") {}
};

}  // namespace kestal
