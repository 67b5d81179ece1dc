// The printers installed on the machine: InstalledPrinters asks the print system; tests give
// their own list.
#pragma once

#include <string>
#include <vector>

namespace kestal {

class PrinterList {
 public:
  virtual ~PrinterList() = default;
  virtual std::vector<std::string> Names() const = 0;
  // The default printer; empty when none is set.
  virtual std::string DefaultName() const = 0;
};

class InstalledPrinters final : public PrinterList {
 public:
  std::vector<std::string> Names() const override;
  std::string DefaultName() const override;
};

// The machine's printers, for the program's one printer object.
const PrinterList& SystemPrinters();

}  // namespace kestal
