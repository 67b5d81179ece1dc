// The print dialog of the Print command: printer, copies and print to file, and no choice of
// what to print. The editor always prints the whole document, so Qt's page range, current page,
// selection and page-set choices are never offered: hidden, unchecked and disabled whenever the
// dialog shows them again (on showing, and when another printer is chosen).
#pragma once

#include <QPrintDialog>

namespace kestal {

class WholeDocumentPrintDialog : public QPrintDialog {
 public:
  WholeDocumentPrintDialog(QPrinter* printer, QWidget* parent);

  void setVisible(bool visible) override;

 private:
  void OfferWholeDocumentOnly();
};

}  // namespace kestal
