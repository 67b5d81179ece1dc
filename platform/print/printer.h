// The printer object: the chosen printer and its settings, the print job, and the canvas the
// job draws bytes on. One job at a time; the errors are those the editor shows for printing.
#pragma once

#include <QFont>
#include <QPainter>
#include <QPrinter>
#include <array>
#include <string_view>

#include "platform/print/printer_list.h"

namespace kestal {

// Sizes of the canvas font on the printer, in device pixels.
struct CanvasMetrics {
  int height = 0;
  int ascent = 0;
  int averageCharWidth = 0;
  std::array<int, 256> widths{};  // advance of each byte's character
};

class Printer {
 public:
  explicit Printer(const PrinterList& printers);
  ~Printer();
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

  // The settings the print dialog shows and changes (printer, copies, print to file). Throws
  // "There is no default printer currently selected" when no printer is installed, and
  // "Printing in progress" while a job runs.
  QPrinter& Setup();

  bool Printing() const { return printing_; }
  // Starts a job with an empty document name. Throws "Printing in progress", "Printer selected
  // is not valid", or the file-create error when printing to a file that cannot be written.
  void BeginDoc();
  void NewPage();
  void EndDoc();

  // The canvas font; a size given in screen pixels keeps its size on paper.
  void SetFont(const QFont& font);
  const CanvasMetrics& Metrics() const { return metrics_; }
  void TextOut(int x, int y, std::string_view bytes);

  // The printable area, in device pixels.
  int PageWidth() const;
  int PageHeight() const;

  // How many copies the job has to draw itself (1 when the printer makes the copies), and
  // whether they go one whole copy after another.
  int CopiesToDraw() const;
  bool CollateCopies() const { return printer_.collateCopies(); }

 private:
  void MeasureFont();

  const PrinterList& printers_;
  QPrinter printer_{QPrinter::HighResolution};
  QPainter painter_;
  QFont font_;
  CanvasMetrics metrics_;
  bool chosen_ = false;
  bool printing_ = false;
};

}  // namespace kestal
