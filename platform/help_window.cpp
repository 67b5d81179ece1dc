#include "platform/help_window.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBrowser>
#include <QUrl>

#include "platform/ui_language.h"

namespace kestal {

HelpViewer::HelpViewer(QWidget* owner) : owner_(owner) {}
HelpViewer::~HelpViewer() = default;

QString HelpViewer::DocumentFor(const std::string& helpFileName) {
  const QString base = QStringLiteral(":/help/") +
                       QFileInfo(QString::fromUtf8(helpFileName)).completeBaseName().toLower();
  if (!UiLanguage().empty()) {
    QString translated =
        base + u'_' + QString::fromStdString(UiLanguage()) + QStringLiteral(".html");
    if (QFile::exists(translated)) return translated;
  }
  return base + QStringLiteral(".html");
}

namespace {

// The keys of a document: Ctrl+Home and Ctrl+End go to the top and the end (a read-only browser
// does nothing with them), Escape closes the window.
class HelpBrowser : public QTextBrowser {
 public:
  using QTextBrowser::QTextBrowser;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->matches(QKeySequence::Cancel)) {
      close();
    } else if (event->matches(QKeySequence::MoveToStartOfDocument)) {
      moveCursor(QTextCursor::Start);
      verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
    } else if (event->matches(QKeySequence::MoveToEndOfDocument)) {
      moveCursor(QTextCursor::End);
      verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
    } else {
      QTextBrowser::keyPressEvent(event);
      return;
    }
    event->accept();
  }
};

}  // namespace

// A window of its own that the owner's window keeps below it; deleted here before the owner
// deletes its children.
void HelpViewer::CreateWindow() {
  window_ = std::make_unique<HelpBrowser>(owner_);
  window_->setWindowFlag(Qt::Window);
  // A help window left open must not keep the program running once the main window closes.
  window_->setAttribute(Qt::WA_QuitOnClose, false);
  window_->setOpenExternalLinks(false);
  window_->resize(640, 480);
}

void HelpViewer::ShowHelpContents(const std::string& helpFileName) {
  if (!window_) CreateWindow();
  if (owner_ && !window_->isVisible()) {
    QRect place = window_->frameGeometry();
    place.moveCenter(owner_->frameGeometry().center());
    window_->move(place.topLeft());
  }
  const QString document = DocumentFor(helpFileName);
  const QString name = QString::fromUtf8(helpFileName);
  if (QFile::exists(document)) {
    window_->setSource(QUrl(QStringLiteral("qrc") + document));
    const QString title = window_->documentTitle();
    window_->setWindowTitle(title.isEmpty() ? name : title);
  } else {
    window_->setPlainText(QCoreApplication::translate("HelpViewer",
                                                      "The help contents (%1) were not found: this "
                                                      "copy of the program was built without its "
                                                      "help document.")
                              .arg(name));
    window_->setWindowTitle(name);
  }
  window_->show();
  window_->raise();
  window_->activateWindow();
}

}  // namespace kestal
