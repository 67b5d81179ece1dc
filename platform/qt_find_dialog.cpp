#include "platform/qt_find_dialog.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/text/code_page_text.h"

namespace kestal {
namespace {

constexpr int kMaxFindText = 255;

QGroupBox* DirectionBox(QWidget* parent) {
  auto* box = new QGroupBox(QCoreApplication::translate("FindDialog", "Direction"), parent);
  auto* up = new QRadioButton(QCoreApplication::translate("FindDialog", "&Up"), box);
  auto* down = new QRadioButton(QCoreApplication::translate("FindDialog", "&Down"), box);
  down->setChecked(true);
  auto* layout = new QHBoxLayout(box);
  layout->addWidget(up);
  layout->addWidget(down);
  box->setEnabled(false);
  return box;
}

}  // namespace

QtFindDialog::QtFindDialog(QWidget* owner) : dialog_(new QDialog(owner)) {
  dialog_->setWindowTitle(QCoreApplication::translate("FindDialog", "Find"));
  dialog_->setModal(false);

  auto* label = new QLabel(QCoreApplication::translate("FindDialog", "Fi&nd what:"), dialog_);
  text_ = new QLineEdit(dialog_);
  text_->setMaxLength(kMaxFindText);
  label->setBuddy(text_);

  auto* wholeWord =
      new QCheckBox(QCoreApplication::translate("FindDialog", "Match &whole word only"), dialog_);
  auto* matchCase =
      new QCheckBox(QCoreApplication::translate("FindDialog", "Match &case"), dialog_);
  wholeWord->setEnabled(false);
  matchCase->setEnabled(false);

  findNext_ = new QPushButton(QCoreApplication::translate("FindDialog", "&Find Next"), dialog_);
  findNext_->setDefault(true);
  findNext_->setEnabled(false);
  auto* cancel = new QPushButton(QCoreApplication::translate("FindDialog", "Cancel"), dialog_);
  cancel->setAutoDefault(false);

  auto* layout = new QGridLayout(dialog_);
  layout->addWidget(label, 0, 0);
  layout->addWidget(text_, 0, 1, 1, 2);
  layout->addWidget(findNext_, 0, 3);
  layout->addWidget(wholeWord, 1, 0, 1, 2);
  layout->addWidget(cancel, 1, 3);
  layout->addWidget(matchCase, 2, 0, 1, 2);
  layout->addWidget(DirectionBox(dialog_), 1, 2, 2, 1);

  QObject::connect(text_, &QLineEdit::textChanged, findNext_,
                   [this](const QString& text) { findNext_->setEnabled(!text.isEmpty()); });
  QObject::connect(findNext_, &QPushButton::clicked, dialog_, [this] {
    if (onFindNext) onFindNext();
  });
  QObject::connect(cancel, &QPushButton::clicked, dialog_, &QDialog::reject);
}

QtFindDialog::~QtFindDialog() {
  delete dialog_;
}

void QtFindDialog::Show() {
  if (!dialog_) return;
  dialog_->show();
  dialog_->raise();
  dialog_->activateWindow();
  // With the old text selected, typing replaces it.
  text_->selectAll();
  text_->setFocus();
}

void QtFindDialog::Close() {
  if (dialog_) dialog_->hide();
}

bool QtFindDialog::IsOpen() const {
  return dialog_ && dialog_->isVisible();
}

std::string QtFindDialog::FindText() const {
  return dialog_ ? TextToBytes(text_->text()) : "";
}

}  // namespace kestal
