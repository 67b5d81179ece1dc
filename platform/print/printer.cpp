// The printer object over QPrinter.
#include "platform/print/printer.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPrintEngine>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <string>

#include "core/errors.h"
#include "platform/text/code_page_text.h"

namespace kestal {

namespace {

bool Lists(const PrinterList& printers, const QString& name) {
  const auto names = printers.Names();
  return std::find(names.begin(), names.end(), name.toStdString()) != names.end();
}

// The print engine's list of CUPS job options, name and value by turns (Qt's own key for it).
constexpr auto kCupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// A job prints the whole document, whatever part of it the print dialog was told to print: no
// page range, current page or selection, and no odd or even pages only, neither drawn by Qt nor
// asked of the spooler.
void PrintWholeDocument(QPrinter& printer) {
  printer.setPrintRange(QPrinter::AllPages);
  printer.setFromTo(0, 0);
  QPrintEngine* engine = printer.printEngine();
  const QVariant options = engine->property(kCupsOptions);
  if (!options.isValid()) return;
  const QStringList pairs = options.toStringList();
  QStringList kept;
  for (qsizetype i = 0; i + 1 < pairs.size(); i += 2) {
    if (pairs[i] == u"page-ranges" || pairs[i] == u"page-set") continue;
    kept << pairs[i] << pairs[i + 1];
  }
  engine->setProperty(kCupsOptions, kept);
}

double ScreenDpi() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->logicalDotsPerInchY() : 96.0;
}

}  // namespace

Printer::Printer(const PrinterList& printers) : printers_(printers) {
  SetFont(QFont());
}

Printer::~Printer() {
  if (painter_.isActive()) painter_.end();
}

QPrinter& Printer::Setup() {
  const auto names = printers_.Names();
  if (names.empty()) throw Error("There is no default printer currently selected");
  if (printing_) throw Error("Printing in progress");
  if (!chosen_) {
    const std::string defaultName = printers_.DefaultName();
    printer_.setPrinterName(QString::fromStdString(defaultName.empty() ? names[0] : defaultName));
    chosen_ = true;
  }
  return printer_;
}

void Printer::BeginDoc() {
  if (printing_) throw Error("Printing in progress");
  const QString file = printer_.outputFileName();
  if (file.isEmpty() && (printer_.outputFormat() != QPrinter::NativeFormat ||
                         !Lists(printers_, printer_.printerName()))) {
    throw Error("Printer selected is not valid");
  }
  printer_.setDocName(QString());
  PrintWholeDocument(printer_);
  if (!painter_.begin(&printer_)) {
    if (!file.isEmpty()) throw FileCreateError(file.toStdString());
    throw Error("Printer selected is not valid");
  }
  printing_ = true;
  MeasureFont();
}

void Printer::NewPage() {
  printer_.newPage();
}

void Printer::EndDoc() {
  printing_ = false;
  const QString file = printer_.outputFileName();
  if (!painter_.end() && !file.isEmpty()) throw FileCreateError(file.toStdString());
}

void Printer::SetFont(const QFont& font) {
  font_ = font;
  if (font_.pixelSize() > 0) font_.setPointSizeF(font_.pixelSize() * 72.0 / ScreenDpi());
  // Runs are drawn at the positions their bytes' advances add up to: no kerning, no ligatures.
  font_.setKerning(false);
  font_.setStyleStrategy(QFont::PreferNoShaping);
  MeasureFont();
}

void Printer::MeasureFont() {
  if (painter_.isActive()) painter_.setFont(font_);
  const QFontMetricsF metrics(font_, &printer_);
  metrics_.height = static_cast<int>(std::lround(metrics.height()));
  metrics_.ascent = static_cast<int>(std::lround(metrics.ascent()));
  metrics_.averageCharWidth = static_cast<int>(std::lround(metrics.averageCharWidth()));
  for (int b = 0; b < 256; ++b) {
    const char byte = static_cast<char>(b);
    const QString text = BytesToGlyphs(std::string_view(&byte, 1));
    metrics_.widths[b] = static_cast<int>(std::lround(metrics.horizontalAdvance(text)));
  }
}

void Printer::TextOut(int x, int y, std::string_view bytes) {
  painter_.drawText(QPointF(x, y + metrics_.ascent), BytesToGlyphs(bytes));
}

int Printer::PageWidth() const {
  return static_cast<int>(printer_.pageRect(QPrinter::DevicePixel).width());
}

int Printer::PageHeight() const {
  return static_cast<int>(printer_.pageRect(QPrinter::DevicePixel).height());
}

int Printer::CopiesToDraw() const {
  return printer_.supportsMultipleCopies() ? 1 : std::max(1, printer_.copyCount());
}

}  // namespace kestal
