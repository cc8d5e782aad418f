#pragma once
// Braille or pixels, and which pixels: from the user's choice and the terminal's answers.
// Pure, so that it can be checked without a terminal.
#include <optional>
#include <string>
#include <string_view>

#include "frontends/shared/frontend_options.hpp"
#include "frontends/terminal/pixels/pixel_painter.hpp"
#include "frontends/terminal/pixels/pixel_placement.hpp"
#include "frontends/terminal/terminal_replies.hpp"
#include "frontends/terminal/terminal_session.hpp"

namespace wh::terminal {

struct GraphicsChoice {
  std::optional<PixelProtocol> protocol;  // nothing: braille
  std::string note;  // for the user after the game, when the choice went against the answers
};

// auto takes kitty's protocol where the terminal answers its query (its colours are exact),
// else sixel where the device attributes list it, else braille. A forced protocol is taken
// whatever the terminal answered; `term` (TERM's value) names the terminal in the note.
GraphicsChoice chooseGraphics(TerminalGraphics wanted, const TerminalReplies& replies,
                              std::string_view term);

// Said after a game in braille in a locale that is not UTF-8 (`characterSet`, perhaps empty).
std::string brailleLocaleNote(std::string_view characterSet);

// The terminal's pixels as far as it says: the cell from the window size's pixel fields, else
// from its reports; a terminal that says nothing is taken to have the VT340's 10x20 cells.
PixelGeometry pixelGeometry(const TerminalSize& size, const TerminalReplies& replies,
                            PixelProtocol protocol);

}  // namespace wh::terminal
