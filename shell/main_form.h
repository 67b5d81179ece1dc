// TMainForm (unit Main): the frame window holding the document windows, the menu bar, the speed
// panel and the status bar. Its behaviour is split over the main_*.cpp files by concern.
#pragma once

#include <QIcon>
#include <QMainWindow>
#include <QTimer>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/line_search.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/file_drops.h"
#include "platform/help_window.h"
#include "platform/print/printer.h"
#include "shell/child_win.h"
#include "shell/recovery_session.h"

class QAction;
class QMdiArea;
class QMenu;
class QSessionManager;
class QToolButton;

namespace kestal {

class StatusBar;
class TAboutBox;
class TMDIChild;

class TMainForm : public QMainWindow, public DocumentOwner, public RecoveryOwner {
  Q_OBJECT

 public:
  using Handler = void (TMainForm::*)();
  struct Binding {
    const char* name;
    Handler method;
  };
  // Every handler a component can name, by name (main_bindings.cpp).
  static std::span<const Binding> Bindings();
  // The binding of a handler name; nullptr when no method is bound to it.
  static const Binding* FindBinding(std::string_view handler);

  explicit TMainForm(Application& app, const PrinterList& printers = SystemPrinters());
  ~TMainForm() override;

  Application& App() override { return app_; }
  // The about box is created after the main window and handed over before the start-up.
  void SetAboutBox(TAboutBox& aboutBox) { aboutBox_ = &aboutBox; }
  TAboutBox& AboutBox() { return *aboutBox_; }
  QMdiArea* ClientArea() const { return clientArea_; }
  // One icon shared by every document window. The pixmap cache names an icon's drawn sizes after
  // its pixmap, and Qt 6.4 keeps such a name after the pixmap has left the cache until the same
  // name comes again: an icon loaded anew for each window left three names behind per window.
  const QIcon& DocumentIcon() const override { return documentIcon_; }
  const HelpViewer& Help() const { return helpViewer_; }
  // What keeps the document windows' unsaved text for the next start.
  RecoverySession& Recovery() { return *recovery_; }

  // Start-up: FormShow (the splash, then the files named by the arguments), then the window shows.
  void Start(const std::vector<std::string>& arguments);

  // A file another program changed since its document read or saved it (main_outside_changes.cpp):
  // when its window becomes active the user may load the new text, and a Save asks first.
  void CheckOutsideChange();
  bool MaySaveOver(TMDIChild& window);

  // Document windows (main_documents.cpp).
  TMDIChild& OpenChild(bool isNew, const std::string& name) override;
  void SaveDocument(TMDIChild& window, bool askName) override;
  TMDIChild* ActiveChild() const;
  // The open document windows, in creation order (closing ones left out).
  std::vector<TMDIChild*> Children() const override;
  int ChildCount() const { return static_cast<int>(Children().size()); }
  // Whether a worker is reading or rewriting any document's text.
  bool AnyDocumentWorking() const;
  // Most recently focused first; windows that never had the focus last, oldest first.
  std::vector<TMDIChild*> FocusOrder() const;
  // The close questions of a session's end; when all agree, the window's own close that ends the
  // program follows without asking again and without the close handler.
  bool AgreeToEndSession();

  // Components by name (main_components.cpp); nullptr for an unknown name.
  QAction* Item(const std::string& name) const;
  QMenu* Menu(const std::string& name) const;
  QToolButton* Button(const std::string& name) const;
  bool ComponentEnabled(const std::string& name) const;
  void UpdateMenuItems();

  // Status bar (main_status.cpp).
  StatusBar* StatusBarWidget() const { return statusBar_; }
  void DisplayHint();
  void StatusBarResize();
  void FormActivate();
  void Timer1Timer();

  // The common file dialogs, as their rows in the component tables describe them at start.
  FileDialogState SaveDialog1;
  FileDialogState OpenDialog;

  // File commands, drops, Encode/Decode and search (main_file_commands.cpp, main_encode.cpp,
  // main_search.cpp).
  void DropFiles(const std::vector<std::string>& names);
  void OfferDecode(TMDIChild& window);
  // The modeless find dialog, made on first use; its find text lasts for the whole run.
  FindDialog& FindDialog1();

  // Handlers bound to components by name, with the command each one is.
  void FileNewItemClick();         // File > New
  void FileCloseItemClick();       // File > Close
  void FileExitItemClick();        // File > Exit
  void ngra1Click();               // Edit > Undo
  void CutItemClick();             // Edit > Cut
  void CopyItemClick();            // Edit > Copy
  void PasteItemClick();           // Edit > Paste
  void Markeraallt1Click();        // Edit > Mark all
  void Wordwrap1Click();           // Edit > Wordwrap
  void WindowCascadeItemClick();   // Window > Cascade
  void WindowTileItemClick();      // Window > Side by side
  void WindowArrangeItemClick();   // Window > Arrange icons
  void WindowMinimizeItemClick();  // Window > Minimize All
  void Hjlpavsnitt1Click();        // Help > Index
  void HelpAboutItemClick();       // Help > About
  void SpeedButton5Click();        // start the file manager (Explorer button)
  void SpeedButton6Click();        // start the settings program (Control Panel button)
  void SpeedButton12Click();       // new HTML page (New HTML button)
  void FileOpenItemClick();        // File > Open
  void FileSaveItemClick();        // File > Save and Save as
  void Systemfiler1Click();        // File > System files
  void SpeedButton10Click();       // Edit > Encode/Decode
  void SpeedButton8Click();        // Edit > Search
  void SpeedButton9Click();        // Edit > Search next
  void FindDialog1Find();          // the find dialog's Find button
  void SpeedButton7Click();        // File > Print (main_print.cpp)

 signals:
  // The main window has closed: every document window agreed and the program may end.
  void Closed();

 protected:
  bool event(QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void FitOuterSize();
  void FormCreate();
  void FormShow(const std::vector<std::string>& arguments);
  void SettleUnfinishedSaves();  // main_saves.cpp
  void FormDestroy();
  void CreateMenus();
  void CreateSpeedPanel(QWidget* panel);
  void BindComponent(QObject* component, const char* handler);
  void ListWindows();
  bool CloseQueryAll();
  QSize ClientSize() const;
  void CommitSession(QSessionManager& manager);
  bool eventFilter(QObject* watched, QEvent* event) override;
  void TrackFocus(QWidget* now);
  void StartExternal(const char* program, const char* missingMessage);
  // Registers the main window as a target for dropped files, or unregisters it.
  void DragAcceptFiles(bool accept);
  void EncodeOrDecode(TMDIChild& window);
  void SearchStep();
  void ScheduleOutsideChangeCheck();
  // The window's text is its file's as that file is now (just read or saved).
  static void NoteFileState(TMDIChild& window, const std::optional<FileState>& state);

  Application& app_;
  Printer printer_;  // the printer object of the Print command
  TAboutBox* aboutBox_ = nullptr;
  QMdiArea* clientArea_ = nullptr;
  QWidget* speedPanel_ = nullptr;
  StatusBar* statusBar_ = nullptr;
  QIcon documentIcon_{QStringLiteral(":/icons/document.xpm")};
  QTimer timer1_;
  HelpViewer helpViewer_{this};
  std::map<std::string, QAction*> items_;
  std::map<std::string, QMenu*> menus_;
  std::map<std::string, QToolButton*> buttons_;
  std::vector<QAction*> windowListActions_;
  std::uint64_t focusCount_ = 0;
  std::vector<QMetaObject::Connection> activeFormChange_;
  QMetaObject::Connection focusTracking_;
  std::unique_ptr<FileDropTarget> dropTarget_;
  std::unique_ptr<FindDialog> findDialog1_;
  std::unique_ptr<RecoverySession> recovery_;
  SearchState searchState_;
  // The size last given to the window while its outer size is being fitted; fitting stops once
  // the window is sized in any other way.
  QSize fittedSize_;
  bool fitOuterSize_ = true;
  // Set while the end of the session has been agreed to and the user has done nothing since.
  bool sessionEndAgreed_ = false;
  bool outsideCheckPending_ = false;
  bool askingOutsideChange_ = false;
};

}  // namespace kestal
