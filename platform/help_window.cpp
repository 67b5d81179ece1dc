#include "platform/help_window.h"

#include <QFile>
#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>

namespace kestal {

HelpViewer::HelpViewer() = default;
HelpViewer::~HelpViewer() = default;

QString HelpViewer::DocumentFor(const std::string& helpFileName) {
  const QString base = QFileInfo(QString::fromUtf8(helpFileName)).completeBaseName().toLower();
  return QStringLiteral(":/help/") + base + QStringLiteral(".html");
}

void HelpViewer::ShowHelpContents(const std::string& helpFileName) {
  if (!window_) {
    window_ = std::make_unique<QTextBrowser>();
    // A help window left open must not keep the program running once the main window closes.
    window_->setAttribute(Qt::WA_QuitOnClose, false);
    window_->setOpenExternalLinks(false);
    window_->resize(640, 480);
  }
  const QString document = DocumentFor(helpFileName);
  const QString name = QString::fromUtf8(helpFileName);
  if (QFile::exists(document)) {
    window_->setSource(QUrl(QStringLiteral("qrc") + document));
    const QString title = window_->documentTitle();
    window_->setWindowTitle(title.isEmpty() ? name : title);
  } else {
    window_->setPlainText(QStringLiteral("The help contents (%1) were not found: this copy of the "
                                         "program was built without its help document.")
                              .arg(name));
    window_->setWindowTitle(name);
  }
  window_->show();
  window_->raise();
  window_->activateWindow();
}

}  // namespace kestal
