// The fuzzer's input read as a stream of operation bytes; past its end every byte reads as 0.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kestal::fuzz {

class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool Empty() const { return at_ >= size_; }
  std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

}  // namespace kestal::fuzz
