#pragma once
// The questions the game asks a terminal at start-up about its graphics, and what the
// answers say. Pure, so that it can be checked without a terminal.
#include <string_view>

namespace wh::terminal {

// The kitty graphics query (a 1x1 image never stored), the largest sixel image the terminal
// ever takes (XTSMGRAPHICS's maximum: the window's own size is followed apart), the text
// area and the cell in pixels (CSI 14 t, CSI 16 t), and last the primary device attributes,
// which every terminal answers: once that answer is in, every answer the terminal gives is.
inline constexpr char kGraphicsQueries[] =
    "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\"
    "\x1b[?2;4;0S"
    "\x1b[14t"
    "\x1b[16t"
    "\x1b[c";

struct TerminalReplies {
  bool answered = false;  // the device attributes came
  bool sixel = false;     // ... and list 4, sixel graphics
  bool kitty = false;     // the kitty query was answered OK
  int maxWidth = 0, maxHeight = 0;    // the largest sixel image; 0: not said
  int areaWidth = 0, areaHeight = 0;  // the text area in pixels; 0: not said
  int cellWidth = 0, cellHeight = 0;  // one cell in pixels; 0: not said
};

// What the answers among `bytes` (everything the terminal sent, keys perhaps among it) say.
TerminalReplies readReplies(std::string_view bytes);

}  // namespace wh::terminal
