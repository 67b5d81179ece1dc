// The editor's two titles, named once. They differ by one trailing space on purpose: the
// application title, shown on the task bar and as the title of the plain messages and the error
// box, ends in a space; the main window's caption, the questions and the password prompt are
// titled without it. Neither is made from the other, so that a tidy-up cannot join them.
#pragma once

namespace kestal {

inline constexpr char kCaption[] = "Kestal Notepad";
inline constexpr char kApplicationTitle[] = "Kestal Notepad ";

}  // namespace kestal
