// TMDIChild (unit Childwin): one document window inside the main window's client area. It owns
// the text control Memo1 and guards against losing changes when it closes. What it needs of the
// window that holds it comes through DocumentOwner, so that it stands without the main window.
#pragma once

#include <QIcon>
#include <QMdiSubWindow>
#include <cstdint>
#include <optional>
#include <string>

#include "core/file_state.h"

namespace kestal {

class Application;
class TextControl;
class TMDIChild;

class DocumentOwner {
 public:
  // The dialogs the close question uses and the error box for a failed save.
  virtual Application& App() = 0;
  // One icon shared by every document window.
  virtual const QIcon& DocumentIcon() const = 0;
  // Saves the window's text under its name, or under one asked for when askName or when it has no
  // file yet; throws when the save fails.
  virtual void SaveDocument(TMDIChild& window, bool askName) = 0;

 protected:
  ~DocumentOwner() = default;
};

class TMDIChild : public QMdiSubWindow {
  Q_OBJECT

 public:
  explicit TMDIChild(DocumentOwner& owner);

  TextControl* Memo1 = nullptr;
  // True when the text belongs to the file named by the caption.
  bool HasFile = false;
  // When the window last had the focus, in the main window's count of focus changes; 0: never.
  std::uint64_t FocusStamp = 0;
  // The file named by the caption as it was when the text was last read from it or saved to it;
  // nothing when that is not known.
  std::optional<FileState> DiskFile;
  // The last change another program made to that file that the user was asked about.
  std::optional<FileState> ToldOfChange;

  // The document's name exactly as given (UTF-8); the window title shows it.
  const std::string& Caption() const { return caption_; }
  // The file the caption names: a drive-letter name resolved once, when the caption is set.
  const std::string& Path() const { return path_; }
  void SetCaption(const std::string& caption);

  // Writes the text to the file name names (resolved as a caption is); errors name it as given.
  void savefile(const std::string& name);
  // Whether the window may close; asks to save a modified text. Throws when that save fails.
  bool FormCloseQuery();
  // True once the window has agreed to close (it is going away and no longer counts).
  bool Closing() const { return closing_; }
  // The main window has asked and this window agreed: close without asking again.
  void CloseAgreed();

 signals:
  // The text is about to be written to the file at path.
  void Saving(const std::string& path);
  // The window agreed to close and is going away: its text is no longer wanted.
  void ClosingForGood();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  DocumentOwner& owner_;
  std::string caption_;
  std::string path_;
  bool closing_ = false;
  bool agreed_ = false;
};

}  // namespace kestal
