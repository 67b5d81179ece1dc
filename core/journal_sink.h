// Where a journal's bytes go as they are made, so that a whole text can be written from where it
// already is, without a copy of it in memory.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kestal {

class JournalSink {
 public:
  // Adds bytes at the end.
  virtual void Put(std::string_view bytes) = 0;
  // How many bytes were put so far.
  virtual std::uint64_t Offset() const = 0;
  // Writes bytes over some already put, from offset at on (a frame known only at the end).
  virtual void Patch(std::uint64_t at, std::string_view bytes) = 0;

 protected:
  ~JournalSink() = default;
};

// A sink that keeps everything in a string.
class StringSink final : public JournalSink {
 public:
  explicit StringSink(std::string& out) : out_(out) {}
  void Put(std::string_view bytes) override { out_.append(bytes); }
  std::uint64_t Offset() const override { return out_.size(); }
  void Patch(std::uint64_t at, std::string_view bytes) override {
    out_.replace(static_cast<std::size_t>(at), bytes.size(), bytes);
  }

 private:
  std::string& out_;
};

}  // namespace kestal
