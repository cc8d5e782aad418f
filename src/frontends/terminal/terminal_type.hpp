#pragma once
// Whether the terminal TERM names can show the picture at all: the game needs cursor
// addressing, the alternate screen and colours, which a dumb terminal (Emacs's shell buffer,
// a printer, a pipe-like console) has not.
#include <optional>
#include <string>

#include "frontends/terminal/terminfo.hpp"

namespace wh::terminal {

// Why the terminal cannot show the picture ("the terminal (TERM=dumb) cannot show the
// picture"), or nothing when it can. `term` is TERM's value, null when it is not set. Refused:
// no TERM, an empty one, "dumb" and its variants ("dumb-emacs-ansi"), "unknown" and "emacs".
// Beyond the names, a terminal whose terminfo entry has no cursor addressing, or addresses
// the cursor otherwise than ANSI does (a VT52), is refused; a TERM with no entry here is not.
std::optional<std::string> pictureRefusal(const char* term);
std::optional<std::string> pictureRefusal(const char* term,
                                          const std::optional<TerminalDescription>& description);

}  // namespace wh::terminal
