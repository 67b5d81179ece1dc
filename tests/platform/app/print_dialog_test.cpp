// The real print dialog, with its options shown, as a user sees it: printer, copies and print to
// file, and no usable choice of a part of the document, whichever printer is chosen.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include "platform/qt_dialogs.h"
#include "tests/support/qt_test_support.h"

namespace kestal {
namespace {

using testing::FindButton;
using testing::ModalDialogDriver;

bool Usable(const QWidget* widget) {
  return widget->isVisible() && widget->isEnabled();
}

QString Described(const QWidget* widget) {
  const auto* button = qobject_cast<const QAbstractButton*>(widget);
  return QStringLiteral("%1 \"%2\"").arg(widget->objectName(), button ? button->text() : QString());
}

// What the dialog offers now: only the whole document, and the print-to-file route.
void ExpectWholeDocumentOnly(QPrintDialog* dialog, const QString& printer) {
  const QStringList parts = {"Pages from", "Pages", "Current Page", "Selection"};
  int wholeDocument = 0;
  for (QRadioButton* choice : dialog->findChildren<QRadioButton*>()) {
    const QString text = choice->text().remove(u'&');
    if (text == u"Print all") {
      ++wholeDocument;
      EXPECT_TRUE(choice->isChecked()) << printer.toStdString();
    } else if (parts.contains(text)) {
      EXPECT_FALSE(choice->isChecked())
          << Described(choice).toStdString() << " on " << printer.toStdString();
      EXPECT_FALSE(Usable(choice))
          << Described(choice).toStdString() << " on " << printer.toStdString();
    }
  }
  EXPECT_LE(wholeDocument, 1);
  // The one number a user may set is the number of copies.
  for (QSpinBox* number : dialog->findChildren<QSpinBox*>())
    if (Usable(number)) {
      EXPECT_EQ(number->objectName(), "copies") << printer.toStdString();
    }
  for (QLineEdit* field : dialog->findChildren<QLineEdit*>())
    EXPECT_FALSE(Usable(field) && field->objectName() == u"pagesLineEdit") << printer.toStdString();
  for (QComboBox* list : dialog->findChildren<QComboBox*>()) {
    if (list->findText("Odd Pages", Qt::MatchContains) < 0) continue;
    EXPECT_FALSE(Usable(list)) << printer.toStdString();
    EXPECT_EQ(list->currentIndex(), 0) << printer.toStdString();
  }
}

TEST(PrintDialogTest, OffersNoPartOfTheDocumentOnAnyPrinterAndPrintsToAFile) {
  testing::TestApplication();
  QTemporaryDir dir;
  const QString file = dir.filePath("out.pdf");
  QPrinter printer;
  QtDialogs dialogs;
  ModalDialogDriver driver([&](QWidget* widget) {
    auto* dialog = qobject_cast<QPrintDialog*>(widget);
    ASSERT_NE(dialog, nullptr);
    QAbstractButton* options = FindButton(dialog, "Options >>");
    ASSERT_NE(options, nullptr);
    options->click();
    ASSERT_TRUE(testing::RunEventsUntil([&] { return FindButton(dialog, "Options <<"); }));
    auto* printers = dialog->findChild<QComboBox*>("printers");
    ASSERT_NE(printers, nullptr);
    int toFile = -1;
    // Every printer in the list, and the file at the end, so that each change of printer is seen.
    for (int i = 0; i < printers->count(); ++i) {
      printers->setCurrentIndex(i);
      QApplication::processEvents();
      ExpectWholeDocumentOnly(dialog, printers->itemText(i));
      if (printers->itemText(i).contains("File")) toFile = i;
    }
    ASSERT_GE(toFile, 0) << "no print-to-file entry";
    printers->setCurrentIndex(toFile);
    auto* name = dialog->findChild<QLineEdit*>("filename");
    ASSERT_NE(name, nullptr);
    ASSERT_TRUE(Usable(name));
    name->setText(file);
    ExpectWholeDocumentOnly(dialog, printers->itemText(toFile));
    FindButton(dialog, "Print")->click();
  });
  ASSERT_TRUE(dialogs.Print(printer));
  EXPECT_EQ(printer.outputFileName(), file);
  EXPECT_EQ(printer.printRange(), QPrinter::AllPages);
}

}  // namespace
}  // namespace kestal
