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

}  // namespace kestal
