// Text crossing into and out of the control (clipboard, drops, input methods, assistive
// technology): bytes become their code-page characters with breaks as CR LF, and characters come
// back as bytes, "?" for what the code page cannot hold.
#pragma once

#include <QString>

#include "platform/text/model/text_store.h"

namespace kestal {

// The text of length positions at pos, read straight from the store in one pass.
QString RangeToText(const TextStore& store, TextPos pos, TextPos length);
// CR LF, LF and CR each become a break.
SplitText TextToSplit(const QString& text);

}  // namespace kestal
