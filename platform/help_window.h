// The help contents: the editor's own help document, shown in one window that stays open beside
// the editor (not modal) and is reused for every request.
#pragma once

#include <QString>
#include <memory>
#include <string>

class QTextBrowser;

namespace kestal {

class HelpViewer {
 public:
  HelpViewer();
  ~HelpViewer();

  // Shows the contents of helpFileName ("Kespad.hlp"): the document ":/help/<name>.html", with
  // the name in lower case, or a clear message when the program has no such document.
  void ShowHelpContents(const std::string& helpFileName);

  // The help window, null before the first request.
  QTextBrowser* Window() const { return window_.get(); }

  static QString DocumentFor(const std::string& helpFileName);

 private:
  std::unique_ptr<QTextBrowser> window_;
};

}  // namespace kestal
