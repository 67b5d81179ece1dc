// The text file assigned to the printer: opening it starts a print job, the bytes written to it
// are laid out by PrintLayout on the printer's canvas, closing it ends the job. Between pages the
// event loop runs, so the editor stays usable while a long text prints.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/print/print_layout.h"
#include "platform/print/printer.h"

namespace kestal {

class PrinterText {
 public:
  explicit PrinterText(Printer& printer);
  ~PrinterText();  // closes a job still open
  PrinterText(const PrinterText&) = delete;
  PrinterText& operator=(const PrinterText&) = delete;

  // Starts the job (the printer's errors come from here). Write, WriteLn and Close need it first.
  void Rewrite();
  void Write(std::string_view bytes);
  void WriteLn(std::string_view bytes);
  // Prints what is left and ends the job.
  void Close();

 private:
  class Metrics;

  void PrintPage(PrintedPage&& page);
  void Draw(const PrintedPage& page);

  Printer& printer_;
  std::unique_ptr<Metrics> metrics_;
  std::unique_ptr<PrintLayout> layout_;
  std::vector<PrintedPage> kept_;  // pages kept for the later copies of a collated job
  int pagesDrawn_ = 0;
};

}  // namespace kestal
