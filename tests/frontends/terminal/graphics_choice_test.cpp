// What the terminal's answers say, which picture they choose, and the pixels it has.
#include <gtest/gtest.h>

#include <string>

#include "frontends/terminal/graphics_choice.hpp"
#include "frontends/terminal/pixels/pixel_placement.hpp"
#include "frontends/terminal/terminal_replies.hpp"

namespace wh::terminal {
namespace {

TEST(TerminalReplies, ReadsXtermsAnswers) {
  // xterm -ti vt340: no kitty answer, then the sixel limit, the window and cell sizes, DA1.
  const TerminalReplies r = readReplies(
      "\x1b[?2;0;1000;1000S\x1b[4;624;990t\x1b[6;13;6t\x1b[?63;1;2;3;4;6;9;15;16;22;28;29c");
  EXPECT_TRUE(r.answered);
  // The 4 among the device attributes says sixel; the 63 before it is the terminal's class.
  EXPECT_TRUE(r.sixel);
  EXPECT_FALSE(r.kitty);
  // In the answer ending in S, the 2 names the item, the 0 means success, and width comes before
  // height.
  EXPECT_EQ(r.maxWidth, 1000);
  EXPECT_EQ(r.maxHeight, 1000);
  // The reports ending in t give the height first: 4;624;990 is 990 wide and 624 high, and 6;13;6
  // is a cell 6 wide and 13 high.
  EXPECT_EQ(r.areaWidth, 990);
  EXPECT_EQ(r.areaHeight, 624);
  EXPECT_EQ(r.cellWidth, 6);
  EXPECT_EQ(r.cellHeight, 13);
}

TEST(TerminalReplies, XtermNamesItselfMlTermDoesNot) {
  // The name comes in a control string ahead of the device attributes. Another terminal's name
  // must not set the flag, since the flag chooses the layered kind of sixel.
  EXPECT_TRUE(readReplies("\x1bP>|XTerm(379)\x1b\\\x1b[?63;4c").xterm);
  EXPECT_FALSE(readReplies("\x1bP>|kitty(0.26.5)\x1b\\\x1b[?62;c").xterm);
  // mlterm 3.9 leaves XTVERSION unanswered.
  const TerminalReplies mlterm = readReplies("\x1b[6;19;10t\x1b[?63;1;2;3;4;6;7;15;18;22;29c");
  EXPECT_FALSE(mlterm.xterm);
  EXPECT_TRUE(mlterm.sixel);
}

TEST(TerminalReplies, AMultiplexerIsAskedNothingItTakesForATitle) {
  // tmux and screen set a title from any APC string, the kitty query's among them.
  for (const bool multiplexer : {false, true}) {
    const std::string_view queries = graphicsQueries(multiplexer);
    // Both sides are compared as booleans, so this also checks that a terminal outside a
    // multiplexer does get the query.
    EXPECT_EQ(queries.find("\x1b_") == std::string_view::npos, multiplexer);
    EXPECT_EQ(queries.find("\x1b[>0q") == std::string_view::npos, multiplexer);
    EXPECT_TRUE(queries.ends_with("\x1b[c")) << "the device attributes last, in both";
    EXPECT_EQ(queries.find("S"), std::string_view::npos) << "XTSMGRAPHICS only after sixel";
  }
  EXPECT_TRUE(std::string_view(kSixelQueries).ends_with("\x1b[c"));
  // One sign is enough: either flag, or a TERM that starts with screen or tmux. The last covers a
  // remote shell, where TERM is passed on but the flags are not set.
  EXPECT_TRUE(insideMultiplexer("xterm-256color", true, false));
  EXPECT_TRUE(insideMultiplexer("xterm", false, true));
  EXPECT_TRUE(insideMultiplexer("screen.xterm-256color", false, false)) << "over ssh";
  EXPECT_TRUE(insideMultiplexer("tmux-256color", false, false));
  EXPECT_FALSE(insideMultiplexer("xterm-kitty", false, false));
}

TEST(TerminalReplies, KittyAnswersItsQueryAmongKeys) {
  // The a and b are typed keys mixed in with the answers and must not disturb the reading.
  const TerminalReplies r = readReplies("a\x1b_Gi=31;OK\x1b\\b\x1b[?62;c");
  EXPECT_TRUE(r.kitty);
  EXPECT_TRUE(r.answered);
  EXPECT_FALSE(r.sixel) << "a 4 only counts among the attributes, not as the class";
}

TEST(TerminalReplies, NothingYetOrAnError) {
  EXPECT_FALSE(readReplies("").answered);
  EXPECT_FALSE(readReplies("\x1b[?62;4").answered) << "an answer not yet whole";
  // Both queries are answered with an error, a kitty message other than OK and a status of 3, yet
  // the device attributes that follow still count.
  const TerminalReplies r = readReplies("\x1b_Gi=31;ENOTSUPPORTED:no\x1b\\\x1b[?2;3;0;0S\x1b[?64;4c");
  EXPECT_FALSE(r.kitty);
  EXPECT_EQ(r.maxWidth, 0) << "an XTSMGRAPHICS failure says no size";
  EXPECT_TRUE(r.sixel);
}

TEST(GraphicsChoice, AutoFollowsTheAnswersAForcedModeDoesNot) {
  // `none` keeps its defaults and stands for a terminal that has answered nothing.
  TerminalReplies none, sixel, xterm, kitty, both;
  sixel.answered = xterm.answered = kitty.answered = both.answered = true;
  sixel.sixel = xterm.sixel = both.sixel = true;
  xterm.xterm = true;
  kitty.kitty = both.kitty = true;
  struct Case {
    TerminalGraphics wanted;
    const TerminalReplies& replies;
    std::optional<PixelProtocol> protocol;
    // Whether the user should be told that the forced mode was not confirmed.
    bool note;
  };
  // With both answers kitty wins over sixel. A forced mode is kept even when the terminal did not
  // confirm it, with a note; forcing sixel on xterm still gives the layered kind.
  const Case cases[] = {
      {TerminalGraphics::Auto, none, std::nullopt, false},
      {TerminalGraphics::Auto, sixel, PixelProtocol::Sixel, false},
      {TerminalGraphics::Auto, xterm, PixelProtocol::SixelLayered, false},
      {TerminalGraphics::Auto, kitty, PixelProtocol::Kitty, false},
      {TerminalGraphics::Auto, both, PixelProtocol::Kitty, false},
      {TerminalGraphics::Braille, both, std::nullopt, false},
      {TerminalGraphics::Sixel, none, PixelProtocol::Sixel, true},
      {TerminalGraphics::Sixel, sixel, PixelProtocol::Sixel, false},
      {TerminalGraphics::Sixel, xterm, PixelProtocol::SixelLayered, false},
      {TerminalGraphics::Kitty, sixel, PixelProtocol::Kitty, true},
  };
  for (const Case& c : cases) {
    const GraphicsChoice choice = chooseGraphics(c.wanted, c.replies, "tmux-256color");
    EXPECT_EQ(choice.protocol, c.protocol);
    EXPECT_EQ(!choice.note.empty(), c.note) << choice.note;
  }
  EXPECT_EQ(chooseGraphics(TerminalGraphics::Sixel, none, "tmux-256color").note,
            "--graphics sixel: the terminal (TERM=tmux-256color) did not answer that it shows "
            "sixel; if the picture stayed blank, try --graphics braille");
}

TEST(GraphicsChoice, CellsFromTheWindowSizeElseTheReports) {
  TerminalReplies r;
  r.cellWidth = 7;
  r.cellHeight = 14;
  // The window size wins over the reported cell: 1000 pixels over 100 columns make 10, not the
  // reported 7.
  EXPECT_EQ(pixelGeometry({100, 40, 1000, 800}, r, PixelProtocol::Kitty).cellWidth, 10);
  // A window size of 0 means unknown, so the reported cell height is used.
  EXPECT_EQ(pixelGeometry({100, 40, 0, 0}, r, PixelProtocol::Kitty).cellHeight, 14);
  // With neither source the cell is taken to be 10 by 20.
  const PixelGeometry guessed = pixelGeometry({100, 40, 0, 0}, {}, PixelProtocol::SixelLayered);
  EXPECT_EQ(guessed.cellWidth, 10);
  EXPECT_EQ(guessed.cellHeight, 20);
  EXPECT_TRUE(guessed.fromTopLeft);
  EXPECT_EQ(guessed.rows, 40);
  // Sixel drawn at the cursor gives up one row of the 40; the layered kind above, placed from the
  // top left, keeps them all.
  const PixelGeometry atCursor = pixelGeometry({100, 40, 0, 0}, {}, PixelProtocol::Sixel);
  EXPECT_FALSE(atCursor.fromTopLeft);
  EXPECT_EQ(atCursor.rows, 39) << "an image down to the last row may scroll the screen";
}

}  // namespace
}  // namespace wh::terminal
