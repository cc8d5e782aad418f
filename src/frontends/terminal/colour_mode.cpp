/*
 * Ranks the terminal's colour ability and writes the SGR sequences that suit it. colourModeFor
 * gives the mode that both append functions switch on. In the 256-colour mode the foreground goes
 * through nearest256, which searches the colour cube and then the grey ramp for the closest entry.
 */
#include "frontends/terminal/colour_mode.hpp"

#include <array>
#include <limits>

#include "machine/framebuffer.hpp"

namespace wh::terminal {

namespace {

bool endsWith(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

constexpr std::array<int, 6> kCubeLevels = {0, 95, 135, 175, 215, 255};

int channel(std::uint32_t rgb, int shift) { return static_cast<int>((rgb >> shift) & 0xFF); }

// Squared distance is enough, since the callers only compare results; its largest value for 8-bit
// channels, 195075, fits an int.
int distance(int r1, int g1, int b1, int r2, int g2, int b2) {
  return (r1 - r2) * (r1 - r2) + (g1 - g2) * (g1 - g2) + (b1 - b2) * (b1 - b2);
}

}  // namespace

ColourMode colourModeFor(std::string_view term, std::string_view colorterm, bool insideTmux,
                         std::optional<int> colours) {
  // Tested before the environment hints, so a low count wins even over COLORTERM or tmux.
  if (colours && *colours < 8) return ColourMode::None;
  if (colorterm == "truecolor" || colorterm == "24bit" || endsWith(term, "-direct") ||
      insideTmux || (colours && *colours >= (1 << 24)))
    return ColourMode::Direct;
  if (term.find("256") != std::string_view::npos || (colours && *colours >= 256))
    return ColourMode::Indexed256;
  return ColourMode::Basic16;
}

int nearest256(std::uint32_t rgb) {
  const int r = channel(rgb, 16), g = channel(rgb, 8), b = channel(rgb, 0);
  int best = 16;
  int bestDistance = std::numeric_limits<int>::max();
  for (int i = 0; i < 216; ++i) {
    // The index is read as three base-6 digits: i = 67 gives 1, 5, 1, so levels 95, 255, 95 and
    // palette entry 83.
    const int cr = kCubeLevels[i / 36], cg = kCubeLevels[(i / 6) % 6], cb = kCubeLevels[i % 6];
    const int d = distance(r, g, b, cr, cg, cb);
    if (d < bestDistance) {
      bestDistance = d;
      best = 16 + i;
    }
  }
  for (int i = 0; i < 24; ++i) {
    const int level = 8 + 10 * i;
    const int d = distance(r, g, b, level, level, level);
    // A grey must be strictly nearer to displace the cube's entry. For 0xAAAAAA the cube's 175 is
    // 75 away and grey 168 is 12 away, so entry 248 wins.
    if (d < bestDistance) {
      bestDistance = d;
      best = 232 + i;
    }
  }
  return best;
}

void appendForeground(ColourMode mode, int colour, std::string& out) {
  // The mask keeps the table index within 0..15 whatever is passed.
  const std::uint32_t rgb = kPalette[static_cast<std::size_t>(colour & 0x0F)];
  switch (mode) {
    case ColourMode::Direct:
      out += "\x1b[38;2;" + std::to_string(channel(rgb, 16)) + ';' +
             std::to_string(channel(rgb, 8)) + ';' + std::to_string(channel(rgb, 0)) + 'm';
      return;
    case ColourMode::Indexed256:
      out += "\x1b[38;5;" + std::to_string(nearest256(rgb)) + 'm';
      return;
    case ColourMode::None:
      return;
    case ColourMode::Basic16: {
      // The PC palette orders blue, green, red; the terminal's red, green, blue.
      const int ansi = (colour & 2) | ((colour & 1) << 2) | ((colour & 4) >> 2);
      // Colour 12 has the bright bit and ansi 1, which gives 91; colour 1 gives 34.
      out += "\x1b[" + std::to_string(((colour & 8) ? 90 : 30) + ansi) + 'm';
      return;
    }
  }
}

void appendBlackBackground(ColourMode mode, std::string& out) {
  switch (mode) {
    case ColourMode::Direct: out += "\x1b[0;48;2;0;0;0m"; return;
    // Entry 16 is the cube's black, while entries 0..15 often follow the user's theme.
    case ColourMode::Indexed256: out += "\x1b[0;48;5;16m"; return;
    case ColourMode::Basic16: out += "\x1b[0;40m"; return;
    case ColourMode::None: out += "\x1b[0m"; return;
  }
}

}  // namespace wh::terminal
