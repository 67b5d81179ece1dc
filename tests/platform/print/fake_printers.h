// A printer list for tests: the installed printers are whatever the test says.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/print/printer_list.h"

namespace kestal {

class FakePrinters final : public PrinterList {
 public:
  explicit FakePrinters(std::vector<std::string> names, std::string defaultName = "")
      : names_(std::move(names)), default_(std::move(defaultName)) {}
  std::vector<std::string> Names() const override { return names_; }
  std::string DefaultName() const override { return default_; }

 private:
  std::vector<std::string> names_;
  std::string default_;
};

}  // namespace kestal
