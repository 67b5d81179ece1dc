// The installed printers, as the print system reports them.
#include "platform/print/printer_list.h"

#include <QPrinterInfo>

namespace kestal {

std::vector<std::string> InstalledPrinters::Names() const {
  std::vector<std::string> names;
  for (const QString& name : QPrinterInfo::availablePrinterNames()) {
    names.push_back(name.toStdString());
  }
  return names;
}

std::string InstalledPrinters::DefaultName() const {
  return QPrinterInfo::defaultPrinterName().toStdString();
}

const PrinterList& SystemPrinters() {
  static const InstalledPrinters printers;
  return printers;
}

}  // namespace kestal
