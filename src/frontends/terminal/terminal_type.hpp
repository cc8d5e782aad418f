#pragma once
// Whether the terminal TERM names can show the picture at all: the game needs cursor
// addressing, the alternate screen and colours, which a dumb terminal (Emacs's shell buffer,
// a printer, a pipe-like console) has not.
#include <optional>
#include <string>

namespace wh::terminal {

// Why the terminal cannot show the picture ("the terminal (TERM=dumb) cannot show the
// picture"), or nothing when it can. `term` is TERM's value, null when it is not set. Refused:
// no TERM, an empty one, "dumb" and its variants ("dumb-emacs-ansi"), "unknown" and "emacs".
std::optional<std::string> pictureRefusal(const char* term);

}  // namespace wh::terminal
