// The printer text device on the printer's canvas.
#include "platform/print/printer_text.h"

#include <QCoreApplication>

namespace kestal {

class PrinterText::Metrics final : public PrintMetrics {
 public:
  explicit Metrics(const Printer& printer) : printer_(printer) {}
  int LineHeight() const override { return printer_.Metrics().height; }
  int CharWidth(unsigned char c) const override { return printer_.Metrics().widths[c]; }
  int AverageCharWidth() const override { return printer_.Metrics().averageCharWidth; }
  int PageWidth() const override { return printer_.PageWidth(); }
  int PageHeight() const override { return printer_.PageHeight(); }

 private:
  const Printer& printer_;
};

PrinterText::PrinterText(Printer& printer)
    : printer_(printer), metrics_(std::make_unique<Metrics>(printer)) {}

// A layout still present means the job was never closed; it is ended here, and no exception may
// leave a destructor.
PrinterText::~PrinterText() {
  if (!layout_) return;
  try {
    Close();
  } catch (...) {
    // The job's own error was the one to report; this only releases the printer.
  }
}

void PrinterText::Rewrite() {
  // Comes first: if it throws, no new layout is made for a job that did not start.
  printer_.BeginDoc();
  kept_.clear();
  pagesDrawn_ = 0;
  layout_ = std::make_unique<PrintLayout>(
      *metrics_, [this](PrintedPage&& page) { PrintPage(std::move(page)); });
}

void PrinterText::Write(std::string_view bytes) {
  layout_->Write(bytes);
}

void PrinterText::WriteLn(std::string_view bytes) {
  layout_->Write(bytes);
  layout_->Write("\r\n");
}

void PrinterText::Close() {
  // Taken out first, so that after a failure below the destructor does not close again.
  const auto layout = std::move(layout_);
  // Sends the last page through PrintPage, so it must run before the repeats and EndDoc.
  layout->Finish();
  // Copy 0 was drawn as its pages came. Uncollated jobs keep no pages, so this draws nothing for
  // them.
  for (int copy = 1; copy < printer_.CopiesToDraw(); ++copy) {
    for (const PrintedPage& page : kept_) Draw(page);
  }
  kept_.clear();
  printer_.EndDoc();
}

void PrinterText::PrintPage(PrintedPage&& page) {
  const int copies = printer_.CopiesToDraw();
  const bool collate = printer_.CollateCopies();
  // Two copies of two pages come out as 1, 1, 2, 2 uncollated, or 1, 2 now and 1, 2 again from
  // Close.
  for (int copy = 0; copy < (collate ? 1 : copies); ++copy) Draw(page);
  if (collate && copies > 1) kept_.push_back(std::move(page));
}

void PrinterText::Draw(const PrintedPage& page) {
  // The job opens on its first page, so a break goes only before later ones.
  if (pagesDrawn_ > 0) {
    QCoreApplication::processEvents();
    printer_.NewPage();
  }
  for (const PrintRun& run : page) printer_.TextOut(run.x, run.y, run.text);
  ++pagesDrawn_;
}

}  // namespace kestal
