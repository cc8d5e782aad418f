// What the terminal's answers say, which picture they choose, and where its pixels go.
#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "frontends/terminal/graphics_choice.hpp"
#include "frontends/terminal/pixel_placement.hpp"
#include "frontends/terminal/terminal_replies.hpp"

namespace wh::terminal {
namespace {

TEST(TerminalReplies, ReadsXtermsAnswers) {
  // xterm -ti vt340: no kitty answer, then the sixel limit, the window and cell sizes, DA1.
  const TerminalReplies r = readReplies(
      "\x1b[?2;0;1000;1000S\x1b[4;624;990t\x1b[6;13;6t\x1b[?63;1;2;3;4;6;9;15;16;22;28;29c");
  EXPECT_TRUE(r.answered);
  EXPECT_TRUE(r.sixel);
  EXPECT_FALSE(r.kitty);
  EXPECT_EQ(r.maxWidth, 1000);
  EXPECT_EQ(r.maxHeight, 1000);
  EXPECT_EQ(r.areaWidth, 990);
  EXPECT_EQ(r.areaHeight, 624);
  EXPECT_EQ(r.cellWidth, 6);
  EXPECT_EQ(r.cellHeight, 13);
}

TEST(TerminalReplies, XtermNamesItselfMlTermDoesNot) {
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
    EXPECT_EQ(queries.find("\x1b_") == std::string_view::npos, multiplexer);
    EXPECT_EQ(queries.find("\x1b[>0q") == std::string_view::npos, multiplexer);
    EXPECT_TRUE(queries.ends_with("\x1b[c")) << "the device attributes last, in both";
    EXPECT_EQ(queries.find("S"), std::string_view::npos) << "XTSMGRAPHICS only after sixel";
  }
  EXPECT_TRUE(std::string_view(kSixelQueries).ends_with("\x1b[c"));
  EXPECT_TRUE(insideMultiplexer("xterm-256color", true, false));
  EXPECT_TRUE(insideMultiplexer("xterm", false, true));
  EXPECT_TRUE(insideMultiplexer("screen.xterm-256color", false, false)) << "over ssh";
  EXPECT_TRUE(insideMultiplexer("tmux-256color", false, false));
  EXPECT_FALSE(insideMultiplexer("xterm-kitty", false, false));
}

TEST(TerminalReplies, KittyAnswersItsQueryAmongKeys) {
  const TerminalReplies r = readReplies("a\x1b_Gi=31;OK\x1b\\b\x1b[?62;c");
  EXPECT_TRUE(r.kitty);
  EXPECT_TRUE(r.answered);
  EXPECT_FALSE(r.sixel) << "a 4 only counts among the attributes, not as the class";
}

TEST(TerminalReplies, NothingYetOrAnError) {
  EXPECT_FALSE(readReplies("").answered);
  EXPECT_FALSE(readReplies("\x1b[?62;4").answered) << "an answer not yet whole";
  const TerminalReplies r = readReplies("\x1b_Gi=31;ENOTSUPPORTED:no\x1b\\\x1b[?2;3;0;0S\x1b[?64;4c");
  EXPECT_FALSE(r.kitty);
  EXPECT_EQ(r.maxWidth, 0) << "an XTSMGRAPHICS failure says no size";
  EXPECT_TRUE(r.sixel);
}

TEST(GraphicsChoice, AutoFollowsTheAnswersAForcedModeDoesNot) {
  TerminalReplies none, sixel, xterm, kitty, both;
  sixel.answered = xterm.answered = kitty.answered = both.answered = true;
  sixel.sixel = xterm.sixel = both.sixel = true;
  xterm.xterm = true;
  kitty.kitty = both.kitty = true;
  struct Case {
    TerminalGraphics wanted;
    const TerminalReplies& replies;
    std::optional<PixelProtocol> protocol;
    bool note;
  };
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
  EXPECT_EQ(pixelGeometry({100, 40, 1000, 800}, r, PixelProtocol::Kitty).cellWidth, 10);
  EXPECT_EQ(pixelGeometry({100, 40, 0, 0}, r, PixelProtocol::Kitty).cellHeight, 14);
  const PixelGeometry guessed = pixelGeometry({100, 40, 0, 0}, {}, PixelProtocol::SixelLayered);
  EXPECT_EQ(guessed.cellWidth, 10);
  EXPECT_EQ(guessed.cellHeight, 20);
  EXPECT_TRUE(guessed.fromTopLeft);
  EXPECT_EQ(guessed.rows, 40);
  const PixelGeometry atCursor = pixelGeometry({100, 40, 0, 0}, {}, PixelProtocol::Sixel);
  EXPECT_FALSE(atCursor.fromTopLeft);
  EXPECT_EQ(atCursor.rows, 39) << "an image down to the last row may scroll the screen";
}

struct PlaceCase {
  const char* name;
  PixelGeometry geometry;
  bool square;
  int scaleX, scaleY, column, row;  // scaleX 0: no pixel picture fits
};

// Named, so that the test's name stays the same from build to build.
void PrintTo(const PlaceCase& c, std::ostream* out) { *out << c.name; }

class PlacePixels : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(PlacePixels, LargestWholeScaleOnWholeCellsCentred) {
  const PlaceCase& c = GetParam();
  const auto p = placePixels(c.geometry, c.square);
  if (c.scaleX == 0) {
    EXPECT_FALSE(p.has_value());
    return;
  }
  ASSERT_TRUE(p.has_value());
  EXPECT_EQ(p->scaleX, c.scaleX);
  EXPECT_EQ(p->scaleY, c.scaleY);
  EXPECT_EQ(p->column, c.column);
  EXPECT_EQ(p->row, c.row);
  EXPECT_EQ(p->left, c.column * c.geometry.cellWidth);
  EXPECT_EQ(p->top, c.row * c.geometry.cellHeight);
  EXPECT_LE((p->column + p->columns) * c.geometry.cellWidth, c.geometry.columns * c.geometry.cellWidth);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlacePixels,
    ::testing::Values(
        // xterm's 6x13 cells at 165x48 and its 1000x1000 limit from the top-left: 3x3.
        PlaceCase{"xterm", {165, 48, 6, 13, 1000, 1000, true}, false, 3, 3, 2, 0},
        // A wide xterm: centring would cross the limit, so the picture keeps left of it.
        PlaceCase{"wide_xterm", {300, 48, 6, 13, 1000, 1000, true}, false, 3, 3, 6, 0},
        // Room for 1600x1200: the 4:3 shape; with square pixels the largest k instead.
        PlaceCase{"four_to_three", {200, 70, 10, 20, 0, 0, false}, false, 5, 6, 20, 5},
        PlaceCase{"square", {200, 70, 10, 20, 0, 0, false}, true, 6, 6, 4, 5},
        PlaceCase{"exact_fit", {32, 10, 10, 20, 0, 0, false}, false, 1, 1, 0, 0},
        PlaceCase{"too_small", {31, 10, 10, 20, 0, 0, false}, false, 0, 0, 0, 0},
        PlaceCase{"limit_too_small", {100, 40, 10, 20, 300, 300, true}, false, 0, 0, 0, 0},
        PlaceCase{"size_limit", {200, 70, 10, 20, 700, 700, false}, false, 2, 2, 68, 25}),
    [](const ::testing::TestParamInfo<PlaceCase>& info) { return info.param.name; });

// Sizes no terminal has, as a lying or broken one reports them: a picture of at most 8x its
// pixels, within 8192 pixels a side from the screen's corner, or none.
TEST(PlacePixels, LyingSizesGiveABoundedPicture) {
  constexpr int kHuge = std::numeric_limits<int>::max();
  const PixelGeometry lies[] = {
      {160, 50, kHuge / 160, kHuge / 50, 0, 0, true},  // CSI 4;2147483647;2147483647t
      {160, 50, 100000000, 100000000, 0, 0, false},    // CSI 6;100000000;100000000t
      {160, 50, 20000, 20000, 0, 0, false},
      {160, 50, 4000, 3000, 0, 0, false},
      {160, 50, 65535 / 160, 65535 / 50, 0, 0, true},  // a window of 65535x65535 pixels
      {65535, 65535, 10, 20, 0, 0, true},
      {160, 50, 10, 20, kHuge, kHuge, true},
      {kHuge, kHuge, kHuge, kHuge, kHuge, kHuge, true},
      {160, 50, -10, -20, -1, -1, true},
      {-160, -50, 10, 20, 0, 0, false},
  };
  for (const PixelGeometry& g : lies) {
    for (bool square : {false, true}) {
      SCOPED_TRACE(std::to_string(g.columns) + "x" + std::to_string(g.rows) + " cells of " +
                   std::to_string(g.cellWidth) + "x" + std::to_string(g.cellHeight) +
                   (square ? ", square" : ""));
      const auto p = placePixels(g, square);
      if (!p) continue;
      EXPECT_GE(p->scaleX, 1);
      EXPECT_LE(p->scaleX, kMaxPixelScale);
      EXPECT_GE(p->scaleY, 1);
      EXPECT_LE(p->scaleY, kMaxPixelScale);
      EXPECT_GE(p->left, 0);
      EXPECT_GE(p->top, 0);
      EXPECT_LE(p->left + p->width(), kMaxTerminalPixels);
      EXPECT_LE(p->top + p->height(), kMaxTerminalPixels);
      EXPECT_LE(p->column + p->columns, g.columns);
      EXPECT_LE(p->row + p->rows, g.rows);
    }
  }
  // The first: the cells are taken as an 8192-pixel area allows, 51x163, and the picture is
  // the 4:3 shape on 32x8 of them, centred.
  const auto p = placePixels(lies[0], false);
  ASSERT_TRUE(p.has_value());
  EXPECT_EQ(std::vector<int>({p->scaleX, p->scaleY, p->column, p->row, p->left, p->top}),
            std::vector<int>({5, 6, 64, 21, 64 * 51, 21 * 163}));
}

}  // namespace
}  // namespace wh::terminal
