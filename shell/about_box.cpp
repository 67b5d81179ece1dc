/*
 * Builds the box from the rows of the component table and decides how it closes. The constructor
 * makes one child widget per row, widens the box where translated texts need it, centres it and
 * starts the timer. OK ends in accept(), the timer in reject(), and Escape is swallowed. The timer
 * runs from construction on, so a caller that wants the box to stay up calls
 * SetTimerEnabled(false) before ShowModal().
 */
#include "shell/about_box.h"

#include <algorithm>

#include <QCoreApplication>
#include <QFont>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

#include "platform/ui_language.h"
#include "shell/component_rows.h"
#include "shell/fonts.h"

namespace kestal {
namespace {

constexpr int kTranslatedMargin = 8;  // the picture's distance from the left edge
// What a screen reader says for the picture, which has no text of its own.
constexpr const char* kPictureName =
    QT_TRANSLATE_NOOP("AboutBox", "Kestal Notepad 1.1: a kestrel beside a notepad");

}  // namespace

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QCoreApplication::translate("AboutBox", "About Kestal Notepad (Version 1.1)"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setFixedSize(407, 232);
  setFont(SansSerifFont());
  for (const AboutRow& row : AboutBoxRows()) {
    // An image row's text is a resource path, so it must not go through translation.
    const QString text = row.kind == ComponentKind::Image ? QString::fromUtf8(row.text)
                                                          : Translated("AboutBox", row.text);
    QWidget* component = nullptr;
    switch (row.kind) {
      case ComponentKind::Image: {
        auto* image = new QLabel(this);
        image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        image->setPixmap(QPixmap(text));
        image->setAccessibleName(Translated("AboutBox", kPictureName));
        component = image;
        break;
      }
      case ComponentKind::Label:
        component = new QLabel(text, this);
        break;
      case ComponentKind::Button:
        Button1 = new QPushButton(text, this);
        Button1->setDefault(true);
        connect(Button1, &QPushButton::clicked, this, &TAboutBox::Button1Click);
        component = Button1;
        break;
    }
    component->setObjectName(QString::fromLatin1(row.name));
    component->move(row.x, row.y);
    // A width of 0 in the table means no designed size: the widget then takes the size its content
    // asks for.
    if (row.width > 0)
      component->resize(row.width, row.height);
    else
      component->adjustSize();
  }
  // A translated line longer than the English one widens the box rather than being cut off.
  if (!UiLanguage().empty()) {
    // right() is x + width - 1, hence the + 1. A label at x 200 that is 230 wide has right() 429
    // and asks for 429 + 1 + 8 = 438, so the box grows from 407 to 438.
    int width = this->width();
    for (const QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      width = std::max(width, child->geometry().right() + 1 + kTranslatedMargin);
    setFixedSize(width, height());
  }
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
  Timer1.setInterval(1500);
  connect(&Timer1, &QTimer::timeout, this, &TAboutBox::Timer1Timer);
  Timer1.start();
}

void TAboutBox::SetTimerEnabled(bool enabled) {
  if (!enabled)
    Timer1.stop();
  else if (!Timer1.isActive())
    Timer1.start();
}

void TAboutBox::ShowModal() {
  exec();
}

void TAboutBox::keyPressEvent(QKeyEvent* event) {
  // QDialog would reject the dialog on this key, so the event is taken here and not passed on.
  if (event->matches(QKeySequence::Cancel)) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TAboutBox::Button1Click() {
  accept();
}

void TAboutBox::Timer1Timer() {
  // The timer repeats, so it is stopped first; a box that is already hidden is not rejected.
  Timer1.stop();
  if (isVisible()) reject();
}

}  // namespace kestal
