// A code page for one test; Windows-1252, the code page before any choice, comes back after it.
#pragma once

#include <gtest/gtest.h>

#include "platform/text/code_page.h"

namespace kestal {

class ScopedCodePage {
 public:
  explicit ScopedCodePage(int number) { EXPECT_TRUE(UseCodePage(number)) << number; }
  ScopedCodePage(const ScopedCodePage&) = delete;
  ScopedCodePage& operator=(const ScopedCodePage&) = delete;
  ~ScopedCodePage() { UseCodePage(1252); }
};

}  // namespace kestal
