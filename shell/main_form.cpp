#include "shell/main_form.h"

#include <QApplication>
#include <QIcon>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QSessionManager>
#include <QVBoxLayout>
#include <QWindow>

#include "shell/about_box.h"
#include "shell/fonts.h"
#include "shell/status_bar.h"

namespace kestal {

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

  resize(600, 414);
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());

  timer1_.setInterval(1000);
  connect(&timer1_, &QTimer::timeout, this, [this] { app_.Run([this] { Timer1Timer(); }); });
  timer1_.start();
  FormCreate();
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
