/*
 * Builds the main window and takes it down again. The constructor lays out the parts, fills the
 * dialog states, sizes and places the window, and ends with FormCreate, which connects the signals
 * and makes the drop target and the recovery session. Show, move and resize events then share
 * fittedSize_ and fitOuterSize_ to fit the window inside its frame. The destructor goes through
 * FormDestroy while the members still exist.
 */
#include "shell/main_form.h"

#include <QApplication>
#include <QIcon>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QSessionManager>
#include <QShowEvent>
#include <QVBoxLayout>
#include <QWindow>

#include "platform/ui_language.h"
#include "shell/about_box.h"
#include "shell/component_rows.h"
#include "shell/fonts.h"
#include "shell/recovery_session.h"
#include "shell/status_bar.h"
#include "shell/titles.h"

namespace kestal {
namespace {

constexpr QSize kOuterSize(600, 414);

// fromRgb ignores the alpha byte, so the colour is opaque: 0x336699 gives red 0x33, green 0x66 and
// blue 0x99.
QColor Rgb(unsigned rgb) {
  return QColor::fromRgb(static_cast<QRgb>(rgb));
}

// The window's own colour with its font colour: a whole palette, so that no colour of the
// desktop's palette (a light text of a dark theme) is drawn on the fixed background.
QPalette FixedPalette(const MainFormRow& form) {
  QPalette palette(Rgb(form.colour));
  // Disabled is left out and keeps the text colours Qt derived from the form colour, so the font
  // colour marks enabled text only.
  for (const auto group : {QPalette::Active, QPalette::Inactive}) {
    for (const auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
      palette.setColor(group, role, Rgb(form.fontColour));
  }
  return palette;
}

void UseFixedColours(QWidget* part, const QPalette& palette) {
  part->setPalette(palette);
  // A plain child widget does not paint its own background, so without this the palette's window
  // colour would not show.
  part->setAutoFillBackground(true);
}

std::vector<StatusBar::Panel> StatusPanels() {
  std::vector<StatusBar::Panel> panels;
  for (const StatusPanelRow& row : StatusPanelRows())
    panels.push_back(
        {row.width, row.alignment == PanelAlignment::Left ? Qt::AlignLeft : Qt::AlignHCenter});
  return panels;
}

FileDialogState DialogState(std::string_view name) {
  const FileDialogRow& row = FileDialogProperties(name);
  // The text must not be null, as its first character is read; an empty one stays empty without a
  // lookup.
  const auto text = [](const char* text) {
    return *text ? Translated("FileDialogs", text).toStdString() : std::string();
  };
  return {.title = text(row.title), .filter = text(row.filter), .defaultExt = row.defaultExt};
}

}  // namespace

TMainForm::TMainForm(Application& app, const PrinterList& printers)
    : app_(app), printer_(printers) {
  setObjectName(QStringLiteral("MainForm"));
  setWindowTitle(QString::fromUtf8(kCaption));
  setWindowIcon(QIcon(QStringLiteral(":/icons/main.xpm")));
  setFont(SansSerifFont());
  // The parts the window draws itself keep its fixed colours; the document windows in the
  // client area follow the desktop's palette.
  const MainFormRow& properties = MainFormProperties();
  const QPalette fixedColours = FixedPalette(properties);

  auto* body = new QWidget(this);
  auto* layout = new QVBoxLayout(body);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  speedPanel_ = new QWidget(body);
  speedPanel_->setObjectName(QStringLiteral("SpeedPanel"));
  speedPanel_->setFixedHeight(properties.speedPanelHeight);
  UseFixedColours(speedPanel_, fixedColours);
  layout->addWidget(speedPanel_);
  clientArea_ = new QMdiArea(body);
  clientArea_->setBackground(Rgb(properties.colour));
  layout->addWidget(clientArea_, 1);
  statusBar_ = new StatusBar(StatusPanels(), body);
  statusBar_->setObjectName(QStringLiteral("StatusBar"));
  statusBar_->setFixedHeight(properties.statusBarHeight);
  UseFixedColours(statusBar_, fixedColours);
  layout->addWidget(statusBar_);
  setCentralWidget(body);

  UseFixedColours(menuBar(), fixedColours);
  CreateMenus();
  CreateSpeedPanel(speedPanel_);
  connect(statusBar_, &StatusBar::Resized, this,
          [this] { app_.Run([this] { StatusBarResize(); }); });

  SaveDialog1 = DialogState("SaveDialog1");
  OpenDialog = DialogState("OpenDialog");

  // Set before the resize, so that resizeEvent takes 600 by 414 as the window's own size and the
  // fitting goes on.
  fittedSize_ = kOuterSize;
  resize(kOuterSize);
  // On a 1920 by 1080 area at the origin the centres are (959, 539) and (299, 206), which puts the
  // window at (660, 333).
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - QRect(QPoint(), kOuterSize).center());

  timer1_.setInterval(1000);
  connect(&timer1_, &QTimer::timeout, this, [this] { app_.Run([this] { Timer1Timer(); }); });
  timer1_.start();
  FormCreate();
}

// The window's size is its outer size, frame included. The frame is known only once the window is
// shown, under a window manager once it has framed the window (which moves it), so the size inside
// the frame follows it until then.
void TMainForm::FitOuterSize() {
  if (!fitOuterSize_) return;
  // A frame adding 8 to the width and 30 to the height gives 592 by 384; with no frame known yet
  // the difference is zero and nothing changes.
  const QSize inner = kOuterSize - (frameGeometry().size() - size());
  if (inner == size() || inner.isEmpty()) return;
  fittedSize_ = inner;
  resize(inner);
}

void TMainForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  FitOuterSize();
}

void TMainForm::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  FitOuterSize();
}

void TMainForm::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  // A size other than the last fitted one came from elsewhere, such as the user dragging the
  // border, and later moves must not undo it.
  if (event->size() != fittedSize_) fitOuterSize_ = false;
}

TMainForm::~TMainForm() {
  FormDestroy();
}

void TMainForm::FormCreate() {
  app_.onHint = [this] { DisplayHint(); };
  const auto update = [this] { app_.Run([this] { UpdateMenuItems(); }); };
  activeFormChange_ = {connect(clientArea_, &QMdiArea::subWindowActivated, this, update),
                       connect(qApp, &QGuiApplication::focusWindowChanged, this, update)};
  activeFormChange_.push_back(connect(clientArea_, &QMdiArea::subWindowActivated, this,
                                      [this] { ScheduleOutsideChangeCheck(); }));
  connect(qApp, &QGuiApplication::commitDataRequest, this, &TMainForm::CommitSession);
  focusTracking_ = connect(qApp, &QApplication::focusChanged, this,
                           [this](QWidget*, QWidget* now) { TrackFocus(now); });
  DragAcceptFiles(true);
  // OpenChild has a document watched only if this exists, so it must be made before the first
  // document opens.
  recovery_ = std::make_unique<RecoverySession>(*this);
}

// Qt would drop these connections only in the QObject destructor, after the members are gone and
// the child windows deleted; a focus or activation change in between would reach destroyed
// members.
void TMainForm::FormDestroy() {
  for (const auto& connection : activeFormChange_) disconnect(connection);
  disconnect(focusTracking_);
  // The callback captures this window and app_ outlives it.
  app_.onHint = nullptr;
}

}  // namespace kestal
