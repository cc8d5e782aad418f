#pragma once
// What the terminal's description in the terminfo database says it can do, as far as the
// picture cares: cursor addressing (and whether in ANSI's own sequence), and its colours.
#include <optional>

namespace wh::terminal {

struct TerminalDescription {
  bool cursorAddressing = false;  // cup
  bool ansiCursor = false;        // ... sent as ESC [ row ; column H, the sequence the game uses
  int colours = -1;               // colors; -1 when it has none
};

// The description of `term` (TERM's value) in this machine's terminfo database, nothing when
// it has no entry for it (or `term` is null or empty).
std::optional<TerminalDescription> describeTerminal(const char* term);

}  // namespace wh::terminal
