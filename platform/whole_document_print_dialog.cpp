#include "platform/whole_document_print_dialog.h"

#include <QAbstractButton>
#include <QComboBox>

namespace kestal {
namespace {

// The widgets of Qt's own dialog, by the names its form gives them.
constexpr const char* kRangeGroup = "gbPrintRange";
constexpr const char* kWholeDocument = "printAll";
constexpr const char* kPartChoices[] = {"printRange", "pagesRadioButton", "printCurrentPage",
                                        "printSelection"};
constexpr const char* kPartFields[] = {"from", "to", "pagesLineEdit", "pageSetLabel",
                                       "pageSetCombo"};

}  // namespace

WholeDocumentPrintDialog::WholeDocumentPrintDialog(QPrinter* printer, QWidget* parent)
    : QPrintDialog(printer, parent) {
  setOptions(QAbstractPrintDialog::PrintToFile);
  // Connected after the dialog's own handling of the printer choice, so this runs after it.
  if (auto* printers = findChild<QComboBox*>(QStringLiteral("printers")))
    connect(printers, &QComboBox::currentIndexChanged, this,
            &WholeDocumentPrintDialog::OfferWholeDocumentOnly);
}

void WholeDocumentPrintDialog::setVisible(bool visible) {
  QPrintDialog::setVisible(visible);
  if (visible) OfferWholeDocumentOnly();
}

void WholeDocumentPrintDialog::OfferWholeDocumentOnly() {
  if (auto* whole = findChild<QAbstractButton*>(QString::fromLatin1(kWholeDocument)))
    whole->setChecked(true);
  for (const char* name : kPartChoices) {
    if (auto* choice = findChild<QAbstractButton*>(QString::fromLatin1(name))) {
      choice->setChecked(false);
      choice->setEnabled(false);
      choice->hide();
    }
  }
  if (auto* pageSet = findChild<QComboBox*>(QStringLiteral("pageSetCombo")))
    pageSet->setCurrentIndex(0);  // all pages, not only the odd or the even ones
  for (const char* name : kPartFields) {
    if (auto* field = findChild<QWidget*>(QString::fromLatin1(name))) {
      field->setEnabled(false);
      field->hide();
    }
  }
  if (auto* group = findChild<QWidget*>(QString::fromLatin1(kRangeGroup))) group->hide();
}

}  // namespace kestal
