// What assistive technology sees of the text control: an editable text with its text, caret and
// selection, positions counted as in the control (a line break is CR LF, two characters).
#pragma once

namespace kestal {

// Registers the accessibility factory for the text control once per program.
void InstallTextAccessibility();

}  // namespace kestal
