// Reads back what a printed PDF shows, through poppler's pdftotext.
#pragma once

#include <string>
#include <vector>

namespace kestal::test {

// The lines of each page, blanks collapsed to single spaces, empty lines dropped.
std::vector<std::vector<std::string>> PdfLines(const std::string& path);

struct PdfWord {
  int page = 0;  // from 0
  double x = 0;  // left edge, in points
  double y = 0;  // top edge, in points
  std::string text;
};
std::vector<PdfWord> PdfWords(const std::string& path);

// The document title recorded in the file.
std::string PdfTitle(const std::string& path);

}  // namespace kestal::test
