#pragma once
// The questions the game asks a terminal at start-up about its graphics, and what the
// answers say. Pure, so that it can be checked without a terminal.
#include <string_view>

namespace wh::terminal {

// The first questions: the kitty graphics query (a 1x1 image never stored), the text area
// and the cell in pixels (CSI 14 t, CSI 16 t), the terminal's name and version (XTVERSION),
// and last the primary device attributes, which
// every terminal answers: once that answer is in, every answer the terminal gives is. Inside
// tmux or screen only the sizes and the attributes are asked: both take the kitty query's APC
// string for a title.
std::string_view graphicsQueries(bool multiplexer);

// Asked only of a terminal that lists sixel: the largest sixel image it ever takes
// (XTSMGRAPHICS's maximum: the window's own size is followed apart), which others, kitty
// among them, cannot parse; then the device attributes again, as the end of the answers.
inline constexpr char kSixelQueries[] = "\x1b[?2;4;0S\x1b[c";

// Whether the game runs inside tmux or screen, from their variables (TMUX, STY) or TERM.
bool insideMultiplexer(std::string_view term, bool tmuxSet, bool stySet);

struct TerminalReplies {
  bool answered = false;  // the device attributes came
  bool late = false;      // the last questions' answers were not in when the probe gave up
  bool sixel = false;     // ... and list 4, sixel graphics
  bool kitty = false;     // the kitty query was answered OK
  bool xterm = false;     // XTVERSION named xterm, which lays a sixel image over those beneath
  int maxWidth = 0, maxHeight = 0;    // the largest sixel image; 0: not said
  int areaWidth = 0, areaHeight = 0;  // the text area in pixels; 0: not said
  int cellWidth = 0, cellHeight = 0;  // one cell in pixels; 0: not said
};

// What the answers among `bytes` (everything the terminal sent, keys perhaps among it) say.
TerminalReplies readReplies(std::string_view bytes);

}  // namespace wh::terminal
