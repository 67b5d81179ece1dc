// The menu bar and the speed panel, built from the component tables and bound to their handlers
// by name; the enabling rule of the document commands; the window list of the Window menu.
#include <QAction>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QToolButton>

#include "platform/glyphs.h"
#include "platform/menu_style.h"
#include "platform/text/text_control.h"
#include "platform/ui_language.h"
#include "shell/child_win.h"
#include "shell/component_rows.h"
#include "shell/main_form.h"

namespace kestal {
namespace {

// The view may not end in a zero byte, so its length goes along with it; the bytes are read as
// UTF-8.
QString Text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString MenuText(const char* text) {
  return Translated("MainMenu", text);
}

}  // namespace

void TMainForm::CreateMenus() {
  auto* menuStyle = new MenuStyle;
  menuStyle->setParent(this);
  for (const MenuRow& row : MainMenuRows()) {
    const std::string parent = row.parent;
    if (parent.empty()) {
      QMenu* menu = menuBar()->addMenu(MenuText(row.caption));
      menu->setObjectName(QString::fromLatin1(row.name));
      menu->setStyle(menuStyle);
      menu->menuAction()->setObjectName(QString::fromLatin1(row.name));
      menu->menuAction()->setStatusTip(MenuText(row.hint));
      menus_[row.name] = menu;
      items_[row.name] = menu->menuAction();
      continue;
    }
    QMenu* menu = menus_.at(parent);
    QAction* item = std::string_view(row.caption) == "-" ? menu->addSeparator()
                                                         : menu->addAction(MenuText(row.caption));
    item->setObjectName(QString::fromLatin1(row.name));
    item->setStatusTip(MenuText(row.hint));
    item->setShortcut(QKeySequence(QString::fromLatin1(row.shortcut), QKeySequence::PortableText));
    item->setEnabled(row.enabled);
    item->setCheckable(row.checkable);
    items_[row.name] = item;
    BindComponent(item, row.handler);
  }
  connect(menus_.at("Window1"), &QMenu::aboutToShow, this, [this] { ListWindows(); });
}

void TMainForm::CreateSpeedPanel(QWidget* panel) {
  for (const ButtonRow& row : SpeedPanelRows()) {
    auto* button = new QToolButton(panel);
    button->setObjectName(QString::fromLatin1(row.name));
    button->setGeometry(row.x, row.y, row.width, row.height);
    button->setFocusPolicy(Qt::NoFocus);
    button->setIcon(LoadGlyph(GlyphResource(row.name)));
    button->setIconSize(QSize(row.imageSize, row.imageSize));
    const std::string hint = Translated("SpeedPanel", row.hint).toStdString();
    button->setToolTip(Text(ShortHint(hint)));
    // The button shows only its glyph: assistive technology names it by its short hint.
    button->setAccessibleName(button->toolTip());
    button->setStatusTip(Text(LongHint(hint)));
    button->setEnabled(row.enabled);
    buttons_[row.name] = button;
    BindComponent(button, row.handler);
  }
}

// A component without a handler name (a menu title, a separator) does nothing by itself. A name
// with no method bound to it is a fault of the tables: a debug build stops at start-up.
void TMainForm::BindComponent(QObject* component, const char* handler) {
  if (*handler == '\0') return;
  const Binding* binding = FindBinding(handler);
  Q_ASSERT_X(binding, "BindComponent", handler);
  if (!binding) return;
  const auto run = [this, method = binding->method] {
    // Keys and clicks wait for a document's long work, but assistive technology can press a
    // menu item meanwhile: the command is turned away, as a click on a busy window would be.
    if (AnyDocumentWorking()) return;
    app_.Run([this, method] { (this->*method)(); });
  };
  if (auto* item = qobject_cast<QAction*>(component))
    connect(item, &QAction::triggered, this, run);
  else if (auto* button = qobject_cast<QToolButton*>(component))
    connect(button, &QToolButton::clicked, this, run);
}

QAction* TMainForm::Item(const std::string& name) const {
  const auto found = items_.find(name);
  return found == items_.end() ? nullptr : found->second;
}

QMenu* TMainForm::Menu(const std::string& name) const {
  const auto found = menus_.find(name);
  return found == menus_.end() ? nullptr : found->second;
}

QToolButton* TMainForm::Button(const std::string& name) const {
  const auto found = buttons_.find(name);
  return found == buttons_.end() ? nullptr : found->second;
}

// Items are searched before buttons, and an unknown name counts as disabled.
bool TMainForm::ComponentEnabled(const std::string& name) const {
  if (const QAction* item = Item(name)) return item->isEnabled();
  if (const QToolButton* button = Button(name)) return button->isEnabled();
  return false;
}

// Runs when the active document or the focused window changes. Closing windows are not counted, so
// the commands go off with the last one. Each listed name must belong to an item or a button.
void TMainForm::UpdateMenuItems() {
  const bool enabled = ChildCount() > 0;
  for (const char* name : DocumentCommandNames()) {
    if (QAction* item = Item(name))
      item->setEnabled(enabled);
    else
      Button(name)->setEnabled(enabled);
  }
}

void TMainForm::ListWindows() {
  QMenu* menu = menus_.at("Window1");
  // The separator is in this list too, so the whole earlier list goes. Deletion waits for the
  // event loop, but the entries leave the menu at once.
  for (QAction* action : windowListActions_) {
    menu->removeAction(action);
    action->deleteLater();
  }
  windowListActions_.clear();
  const std::vector<TMDIChild*> children = Children();
  if (children.empty()) return;
  windowListActions_.push_back(menu->addSeparator());
  const TMDIChild* active = ActiveChild();
  int number = 0;
  for (TMDIChild* child : children) {
    ++number;
    QString title = child->windowTitle();
    // A single ampersand would mark a shortcut letter: "R&D.txt" as the first window becomes "&1
    // R&&D.txt" and shows as "1 R&D.txt".
    title.replace(u'&', QStringLiteral("&&"));
    // The title is filled in last, so a "%1" inside a file name stays as it is.
    QAction* action = menu->addAction(QStringLiteral("&%1 %2").arg(number).arg(title));
    action->setCheckable(true);
    action->setChecked(child == active);
    // The entry can outlive its window; the guarded pointer is then null and the click does
    // nothing.
    connect(action, &QAction::triggered, this, [this, window = QPointer<TMDIChild>(child)] {
      if (window) clientArea_->setActiveSubWindow(window);
    });
    windowListActions_.push_back(action);
  }
}

}  // namespace kestal
