/*
 * Checks how a colour mode is picked from what the environment and terminfo say, and which escape
 * sequences each mode then produces. The tests are mostly tables of inputs and expected results,
 * run against free functions that share no state. The append functions add to a string, so each
 * sequence is checked in a string of its own.
 */
#include "frontends/terminal/colour_mode.hpp"

#include <gtest/gtest.h>

namespace wh::terminal {
namespace {

TEST(ColourMode, ChosenFromTheEnvironment) {
  struct Case {
    const char* term;
    const char* colorterm;
    bool tmux;
    ColourMode expected;
  };
  // Being inside tmux is enough for direct colour, even with a plain TERM. A COLORTERM other than
  // the two known words, such as "yes", leaves the choice to TERM.
  const Case cases[] = {
      {"xterm-256color", "truecolor", false, ColourMode::Direct},
      {"xterm", "24bit", false, ColourMode::Direct},
      {"xterm-direct", "", false, ColourMode::Direct},
      {"tmux-256color", "", true, ColourMode::Direct},
      {"screen", "", true, ColourMode::Direct},
      {"xterm-256color", "", false, ColourMode::Indexed256},
      {"screen-256color", "yes", false, ColourMode::Indexed256},
      {"xterm", "", false, ColourMode::Basic16},
      {"linux", "", false, ColourMode::Basic16},
      {"", "", false, ColourMode::Basic16},
  };
  for (const Case& c : cases)
    EXPECT_EQ(colourModeFor(c.term, c.colorterm, c.tmux), c.expected) << c.term << "/" << c.colorterm;
}

// The fourth argument is terminfo's number of colours. With -1 or 2 there is no colour at all; 88
// is short of 256 and falls back to sixteen; a COLORTERM of truecolor still raises 256 to direct.
TEST(ColourMode, TheTerminfoEntryComesFirst) {
  // xterm-mono and vt100 have no colours, whatever else says so.
  EXPECT_EQ(colourModeFor("xterm-mono", "truecolor", false, -1), ColourMode::None);
  EXPECT_EQ(colourModeFor("vt100", "", true, 2), ColourMode::None);
  EXPECT_EQ(colourModeFor("xterm", "", false, 8), ColourMode::Basic16);
  EXPECT_EQ(colourModeFor("rxvt-unicode", "", false, 88), ColourMode::Basic16);
  EXPECT_EQ(colourModeFor("foot", "", false, 256), ColourMode::Indexed256);
  EXPECT_EQ(colourModeFor("xterm-kitty", "", false, 1 << 24), ColourMode::Direct);
  EXPECT_EQ(colourModeFor("xterm-256color", "truecolor", false, 256), ColourMode::Direct);
  std::string out;
  appendForeground(ColourMode::None, 10, out);
  EXPECT_EQ(out, "");
  // Without colours the black background shrinks to a plain reset, not to nothing.
  appendBlackBackground(ColourMode::None, out);
  EXPECT_EQ(out, "\x1b[0m");
}

TEST(ColourMode, NearestOf256) {
  // The results start at 16, past the sixteen basic colours. 0x00AA00 goes to 34 in the colour
  // cube, whose green is 175, and 0xAAAAAA to the grey 248, which is 168.
  const std::pair<std::uint32_t, int> cases[] = {
      {0x000000, 16}, {0xFFFFFF, 231}, {0x00AA00, 34},  {0x55FF55, 83},
      {0xAAAAAA, 248}, {0x555555, 240}, {0xFF5555, 203}, {0x0000AA, 19},
  };
  for (auto [rgb, expected] : cases) EXPECT_EQ(nearest256(rgb), expected) << std::hex << rgb;
}

TEST(ColourMode, ForegroundSequences) {
  struct Case {
    ColourMode mode;
    int colour;
    const char* expected;
  };
  // The basic codes have red and blue the other way round from the palette, so 1 becomes 34 and 4
  // becomes 31. From 8 up the bright codes are used: 9 is bright blue, 94.
  const Case cases[] = {
      {ColourMode::Direct, 2, "\x1b[38;2;0;170;0m"},
      {ColourMode::Direct, 15, "\x1b[38;2;255;255;255m"},
      {ColourMode::Indexed256, 2, "\x1b[38;5;34m"},
      {ColourMode::Basic16, 1, "\x1b[34m"},  // blue
      {ColourMode::Basic16, 2, "\x1b[32m"},
      {ColourMode::Basic16, 4, "\x1b[31m"},  // red
      {ColourMode::Basic16, 6, "\x1b[33m"},  // brown
      {ColourMode::Basic16, 9, "\x1b[94m"},
      {ColourMode::Basic16, 14, "\x1b[93m"},
      {ColourMode::Basic16, 15, "\x1b[97m"},
  };
  for (const Case& c : cases) {
    std::string out;
    appendForeground(c.mode, c.colour, out);
    EXPECT_EQ(out, c.expected) << c.colour;
  }
}

}  // namespace
}  // namespace wh::terminal
