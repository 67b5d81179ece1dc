// The printer text device's page layout: bytes written to it become positioned text runs on pages.
// Free of painting; the sizes come from a PrintMetrics, in device pixels.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kestal {

class PrintMetrics {
 public:
  virtual ~PrintMetrics() = default;
  virtual int LineHeight() const = 0;  // the height of the font's text
  virtual int CharWidth(unsigned char c) const = 0;
  virtual int AverageCharWidth() const = 0;
  virtual int PageWidth() const = 0;  // of the printable area
  virtual int PageHeight() const = 0;
};

struct PrintRun {
  int x = 0;
  int y = 0;  // top of the line
  std::string text;

  bool operator==(const PrintRun&) const = default;
};

using PrintedPage = std::vector<PrintRun>;

// Text starts at the top left; LF starts a new line, form feed a new page, a tab moves to the next
// tab stop, CR only ends the text so far; a line wider than the page continues on the next line.
class PrintLayout {
 public:
  using PageSink = std::function<void(PrintedPage&& page)>;

  // Metrics are read as the text comes, so a font set after the start applies to what follows.
  PrintLayout(const PrintMetrics& metrics, PageSink onPage);

  void Write(std::string_view bytes);
  // Hands over the last page. A page left empty after a page break is not handed over, but a
  // text that printed nothing still makes one page.
  void Finish();

 private:
  void OutText(std::string_view text);
  void Tab();
  void NewLine();
  void NewPage();

  const PrintMetrics& metrics_;
  PageSink onPage_;
  int x_ = 0;
  int y_ = 0;
  int lineHeight_ = 0;  // 0 while nothing was printed on the line
  PrintedPage page_;
  int pagesDone_ = 0;
};

}  // namespace kestal
