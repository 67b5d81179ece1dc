// The Print command: the active document's lines, in its font, through the printer text device.
#include <QPointer>

#include "platform/print/printer_text.h"
#include "platform/text/text_control.h"
#include "shell/child_win.h"
#include "shell/main_form.h"

namespace kestal {

void TMainForm::SpeedButton7Click() {
  TMDIChild* child = ActiveChild();
  if (!child) return;
  // PrintDialog1: the print-to-file box and nothing else.
  if (!app_.dialogs().Print(printer_.Setup())) return;
  PrinterText prn(printer_);
  prn.Rewrite();
  printer_.SetFont(child->Memo1->font());
  // Pages print with the event loop running, so the window may go away meanwhile: printing then
  // ends with the lines written so far.
  const QPointer<TextControl> memo = child->Memo1;
  const LineIndex count = memo->Lines().Count();
  for (LineIndex i = 0; i < count && memo; ++i) prn.WriteLn(memo->Lines().Get(i));
  prn.Close();
}

}  // namespace kestal
