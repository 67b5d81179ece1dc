// The help contents: the editor's own help document, shown in one window that stays open beside
// the editor (not modal) and is reused for every request. It opens over its owner's window, and
// reads with the keys of a document: Ctrl+Home and Ctrl+End go to the top and the end, Escape
// closes it.
#pragma once

#include <QString>
#include <memory>
#include <string>

class QTextBrowser;
class QWidget;

namespace kestal {

class HelpViewer {
 public:
  // owner: the window the help opens over and stays above; none: the window stands alone.
  explicit HelpViewer(QWidget* owner = nullptr);
  ~HelpViewer();

  // Shows the contents of helpFileName ("Kespad.hlp"): the document ":/help/<name>.html", with
  // the name in lower case, or a clear message when the program has no such document.
  void ShowHelpContents(const std::string& helpFileName);

  // The help window, null before the first request.
  QTextBrowser* Window() const { return window_.get(); }

  static QString DocumentFor(const std::string& helpFileName);

 private:
  void CreateWindow();

  QWidget* owner_;
  std::unique_ptr<QTextBrowser> window_;
};

}  // namespace kestal
