#include "platform/qt_dialogs.h"

#include <algorithm>

#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

#include "platform/file_filter.h"
#include "platform/file_kind_icons.h"
#include "platform/qt_find_dialog.h"
#include "platform/text/code_page_text.h"
#include "platform/ui_language.h"
#include "platform/whole_document_print_dialog.h"

namespace kestal {
namespace {

QString Utf8(const std::string& text) {
  return QString::fromUtf8(text);
}

// A message's title and text, in the interface's language.
QString Shown(const std::string& text) {
  return QString::fromUtf8(LocalMessage(text));
}

// Texts are shown as written: a file name in a message must never be taken for markup.
QMessageBox::StandardButton ShowBox(QWidget* owner, QMessageBox::Icon icon,
                                    const std::string& title, const std::string& text,
                                    QMessageBox::StandardButtons buttons,
                                    QMessageBox::StandardButton defaultButton) {
  QMessageBox box(icon, Shown(title), Shown(text), buttons, owner);
  box.setTextFormat(Qt::PlainText);
  box.setDefaultButton(defaultButton);
  return static_cast<QMessageBox::StandardButton>(box.exec());
}

bool RunFileDialog(QWidget* owner, FileDialogState& state, QFileDialog::AcceptMode mode) {
  // Outlives the dialog; set before the dialog's first listing reaches its model.
  FileKindIconProvider icons;
  QFileDialog dialog(owner);
  dialog.setIconProvider(&icons);
  // Without the overwrite question an existing file is accepted at once, so a true result from
  // SaveFile does not tell whether the file exists.
  dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::HideNameFilterDetails |
                    QFileDialog::DontConfirmOverwrite);
  dialog.setAcceptMode(mode);
  // AnyFile holds for opening too: a typed name with no file behind it is accepted, and OpenFile
  // returns true with it.
  dialog.setFileMode(QFileDialog::AnyFile);
  if (!state.title.empty()) dialog.setWindowTitle(Utf8(state.title));
  const QStringList filters = ToQtNameFilters(state.filter);
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    // filterIndex counts from 1 and the list from 0. With three filters, an index of 0 becomes 1
    // and 7 becomes 3, which picks filters[2]. The clamp needs at least one filter, as its upper
    // bound would otherwise lie below its lower one.
    const int index = std::clamp(state.filterIndex, 1, static_cast<int>(filters.size()));
    dialog.selectNameFilter(filters[index - 1]);
  }
  // Qt adds the suffix to a name typed without one, and the name written back to the state
  // includes it.
  if (!state.defaultExt.empty()) dialog.setDefaultSuffix(Utf8(state.defaultExt));
  if (!state.fileName.empty()) dialog.selectFile(QFile::decodeName(state.fileName.c_str()));

  if (dialog.exec() != QDialog::Accepted) return false;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return false;
  state.fileName = QFile::encodeName(chosen.front()).toStdString();
  // Without a positive index the caller's filterIndex stays as it was.
  if (const int index = FilterIndexOf(filters, dialog.selectedNameFilter()); index > 0)
    state.filterIndex = index;
  return true;
}

}  // namespace

Answer QtDialogs::Ask(const std::string& title, const std::string& text) {
  switch (ShowBox(owner_, QMessageBox::NoIcon, title, text,
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes)) {
    case QMessageBox::Yes:
      return Answer::Yes;
    case QMessageBox::No:
      return Answer::No;
    // Escape and closing the box count as the Cancel button, so they end here too.
    default:
      return Answer::Cancel;
  }
}

Answer QtDialogs::AskYesNo(const std::string& title, const std::string& text, Answer preferred) {
  const auto chosen =
      ShowBox(owner_, QMessageBox::NoIcon, title, text, QMessageBox::Yes | QMessageBox::No,
              preferred == Answer::Yes ? QMessageBox::Yes : QMessageBox::No);
  return chosen == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

void QtDialogs::ShowMessage(const std::string& title, const std::string& text) {
  ShowBox(owner_, QMessageBox::NoIcon, title, text, QMessageBox::Ok, QMessageBox::Ok);
}

void QtDialogs::ShowError(const std::string& title, const std::string& text) {
  ShowBox(owner_, QMessageBox::Critical, title, text, QMessageBox::Ok, QMessageBox::Ok);
}

std::string QtDialogs::AskPassword(const std::string& title, const std::string& prompt) {
  QInputDialog dialog(owner_);
  dialog.setInputMode(QInputDialog::TextInput);
  dialog.setTextEchoMode(QLineEdit::Password);
  dialog.setWindowTitle(Shown(title));
  dialog.setLabelText(Shown(prompt));
  if (dialog.exec() != QDialog::Accepted) return {};
  return TextToBytes(dialog.textValue());
}

bool QtDialogs::OpenFile(FileDialogState& state) {
  return RunFileDialog(owner_, state, QFileDialog::AcceptOpen);
}

bool QtDialogs::SaveFile(FileDialogState& state) {
  return RunFileDialog(owner_, state, QFileDialog::AcceptSave);
}

bool QtDialogs::Print(QPrinter& printer) {
  WholeDocumentPrintDialog dialog(&printer, owner_);
  return dialog.exec() == QDialog::Accepted;
}

std::unique_ptr<FindDialog> QtDialogs::CreateFindDialog(QWidget* owner) {
  return std::make_unique<QtFindDialog>(owner);
}

}  // namespace kestal
