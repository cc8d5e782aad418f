#pragma once
// How many colours the terminal shows, and the escape that selects a palette colour in it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace wh::terminal {

enum class ColourMode { Direct, Indexed256, Basic16, None };

// From the environment: COLORTERM truecolor/24bit, a TERM ending in -direct, or tmux ($TMUX
// set, which takes RGB whatever COLORTERM says) give 24-bit colour; a TERM naming 256 colours
// gives the 256-colour palette; anything else the 16 basic colours.
// `colours`, the terminfo entry's count when TERM has one, comes first: fewer than 8 give no
// colour at all, 2^24 24-bit colour, 256 or more at least the 256-colour palette.
ColourMode colourModeFor(std::string_view term, std::string_view colorterm, bool insideTmux,
                         std::optional<int> colours = std::nullopt);

// The nearest colour of the 256-colour palette's cube and grey ramp (16..255) to 0xRRGGBB.
int nearest256(std::uint32_t rgb);

// Appends the SGR sequence that sets the foreground to palette index `colour` (0..15).
void appendForeground(ColourMode mode, int colour, std::string& out);
// Appends the SGR sequence that resets attributes and sets a black background (only the reset
// where the terminal has no colours).
void appendBlackBackground(ColourMode mode, std::string& out);

}  // namespace wh::terminal
