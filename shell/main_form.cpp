#include "shell/main_form.h"

#include <QApplication>
#include <QIcon>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QSessionManager>
#include <QShowEvent>
#include <QVBoxLayout>
#include <QWindow>

#include "shell/about_box.h"
#include "shell/fonts.h"
#include "shell/status_bar.h"

namespace kestal {
namespace {

constexpr QSize kOuterSize(600, 414);

}  // namespace

TMainForm::TMainForm(Application& app, const PrinterList& printers)
    : app_(app), printer_(printers) {
  setObjectName(QStringLiteral("MainForm"));
  setWindowTitle(QStringLiteral("Kestal Notepad"));
  setWindowIcon(QIcon(QStringLiteral(":/icons/main.xpm")));
  setFont(SansSerifFont());
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
  palette.setColor(QPalette::WindowText, Qt::black);
  setPalette(palette);

  auto* body = new QWidget(this);
  auto* layout = new QVBoxLayout(body);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  speedPanel_ = new QWidget(body);
  speedPanel_->setObjectName(QStringLiteral("SpeedPanel"));
  speedPanel_->setFixedHeight(30);
  layout->addWidget(speedPanel_);
  clientArea_ = new QMdiArea(body);
  clientArea_->setBackground(QColor(0xC0, 0xC0, 0xC0));
  layout->addWidget(clientArea_, 1);
  statusBar_ = new StatusBar({{500, Qt::AlignLeft}, {100, Qt::AlignHCenter}}, body);
  statusBar_->setObjectName(QStringLiteral("StatusBar"));
  statusBar_->setFixedHeight(19);
  layout->addWidget(statusBar_);
  setCentralWidget(body);

  CreateMenus();
  CreateSpeedPanel(speedPanel_);
  connect(statusBar_, &StatusBar::Resized, this,
          [this] { app_.Run([this] { StatusBarResize(); }); });

  SaveDialog1.title = "Spara som...";
  SaveDialog1.filter =
      "Text (*.txt)|*.txt|HTML(*.htm)|*.htm|All (*.*)|*.*|"
      "Batch(*.bat)|*.bat|Ini files(*.ini)|*.ini";
  SaveDialog1.defaultExt = "txt";

  fittedSize_ = kOuterSize;
  resize(kOuterSize);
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
  connect(qApp, &QGuiApplication::commitDataRequest, this, &TMainForm::CommitSession);
  focusTracking_ = connect(qApp, &QApplication::focusChanged, this,
                           [this](QWidget*, QWidget* now) { TrackFocus(now); });
  DragAcceptFiles(true);
}

void TMainForm::FormDestroy() {
  for (const auto& connection : activeFormChange_) disconnect(connection);
  disconnect(focusTracking_);
  app_.onHint = nullptr;
}

}  // namespace kestal
