// A printer list for tests: the installed printers are whatever the test says.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/print/printer_list.h"

namespace kestal {

struct FakePrinters final : PrinterList {
  std::vector<std::string> names;
  std::string defaultName;

  explicit FakePrinters(std::vector<std::string> list, std::string byDefault = "")
      : names(std::move(list)), defaultName(std::move(byDefault)) {}
  std::vector<std::string> Names() const override { return names; }
  std::string DefaultName() const override { return defaultName; }
};

}  // namespace kestal
