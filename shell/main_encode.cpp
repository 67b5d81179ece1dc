// The Encode/Decode command: an encoded document is offered decoding, any other encoding, both
// under a typed password; files opened by Open or a drop are offered decoding at once.
#include "core/encoded_document.h"
#include "platform/text/text_control.h"
#include "shell/child_win.h"
#include "shell/main_form.h"
#include "shell/titles.h"

namespace kestal {
namespace {

constexpr const char* kPasswordPrompt = "Type your password and press Enter.";

}  // namespace

void TMainForm::SpeedButton10Click() {
  if (TMDIChild* child = ActiveChild()) EncodeOrDecode(*child);
}

void TMainForm::OfferDecode(TMDIChild& window) {
  if (IsEncoded(window.Memo1->Lines())) EncodeOrDecode(window);
}

// One branch per command: after decoding the document is not offered encoding. Whatever the
// answers, the document no longer counts as the file it came from, so the next Save asks.
void TMainForm::EncodeOrDecode(TMDIChild& window) {
  LineList& lines = window.Memo1->Lines();
  Dialogs& dialogs = app_.dialogs();
  if (IsEncoded(lines)) {
    if (dialogs.Ask(kCaption, "The document is encoded.Do you want to decode it?") == Answer::Yes) {
      const std::optional<Key> stored = StoredKey(lines);
      const Key typed = MakeKey(dialogs.AskPassword(kCaption, kPasswordPrompt));
      if (stored == typed)
        DecodeDocument(lines);
      else
        app_.ShowMessage("Hmmm...Wrong password.");
    }
  } else if (dialogs.Ask(kCaption, "The document is not encoded.Do you want to encode it?") ==
             Answer::Yes) {
    EncodeDocument(lines, MakeKey(dialogs.AskPassword(kCaption, kPasswordPrompt)));
  }
  window.HasFile = false;
}

}  // namespace kestal
