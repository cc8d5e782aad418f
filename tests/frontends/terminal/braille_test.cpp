/*
 * Draws small pictures into a Framebuffer, encodes them as braille cells and checks which dots are
 * lit and in which colour. A cell covers two dots across and four down, with one colour for all
 * eight. The tests go through the encode() helper, which returns the cells with their grid size so
 * that dots can be looked up by position. Full size gives each pixel its own dot; the other sizes
 * check what must survive shrinking and stretching. The last tests cover the text written for a
 * cell and the placing of the picture in a terminal.
 */
#include "frontends/terminal/braille.hpp"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace wh::terminal {
namespace {

// Cells are stored row by row, so the index is row * columns + column. Dot (319, 199) at full size
// lies in cell (159, 49), at the right column's lowest dot.
struct Encoded {
  int columns, rows;
  std::vector<BrailleCell> cells;
  const BrailleCell& at(int column, int row) const {
    return cells[static_cast<std::size_t>(row * columns + column)];
  }
  bool dot(int x, int y) const {  // x, y in dots
    return (at(x / 2, y / 4).dots & brailleBit(x % 2, y % 4)) != 0;
  }
};

// A new encoder and an empty cell list serve each call, so nothing carries over between pictures.
Encoded encode(const Framebuffer& picture, int columns, int rows) {
  Encoded result{columns, rows, {}};
  BrailleEncoder(columns, rows).encode(picture, result.cells);
  return result;
}

int litDots(const Encoded& e) {
  int n = 0;
  for (const auto& cell : e.cells) n += __builtin_popcount(cell.dots);
  return n;
}

// The pixel to set, the cell expected to hold it, and the only bit expected in that cell.
struct PixelCase {
  int x, y;
  int column, row;
  std::uint8_t bit;
};

// At 160 by 50 cells there are 320 by 200 dots, one for each pixel. Pixel (100, 91) falls in
// column 100 / 2 = 50 and row 91 / 4 = 22, with remainders 0 and 3: the left column's lowest dot,
// 0x40. Counting one lit dot in all shows that no neighbour is touched.
TEST(BrailleEncoder, EachPixelHasItsOwnDotAtFullSize) {
  const PixelCase cases[] = {
      {0, 0, 0, 0, 0x01},     {0, 1, 0, 0, 0x02},    {0, 2, 0, 0, 0x04},
      {0, 3, 0, 0, 0x40},     {1, 0, 0, 0, 0x08},    {1, 1, 0, 0, 0x10},
      {1, 2, 0, 0, 0x20},     {1, 3, 0, 0, 0x80},    {2, 4, 1, 1, 0x01},
      {319, 199, 159, 49, 0x80}, {100, 91, 50, 22, 0x40}, {161, 2, 80, 0, 0x20},
  };
  for (const PixelCase& c : cases) {
    Framebuffer picture;
    picture.set(c.x, c.y, 2);
    const Encoded e = encode(picture, kFullColumns, kFullRows);
    EXPECT_EQ(e.at(c.column, c.row).dots, c.bit) << c.x << "," << c.y;
    EXPECT_EQ(e.at(c.column, c.row).colour, 2);
    EXPECT_EQ(litDots(e), 1) << c.x << "," << c.y;
  }
}

TEST(BrailleEncoder, BlankPictureGivesBlankCells) {
  const Encoded e = encode(Framebuffer{}, kFullColumns, kTallRows);
  EXPECT_EQ(litDots(e), 0);
}

// Sizes that shrink, keep and stretch the picture.
const std::pair<int, int> kSizes[] = {{160, 50}, {160, 60}, {76, 24}, {50, 15}, {13, 4},
                                      {1, 1},    {159, 49}, {120, 60}};

TEST(BrailleEncoder, AThinLineSurvivesEveryScale) {
  for (auto [columns, rows] : kSizes) {
    const int dotColumns = columns * 2, dotRows = rows * 4;
    for (int y = 0; y < kScreenHeight; y += 7) {
      Framebuffer picture;
      for (int x = 0; x < kScreenWidth; ++x) picture.set(x, y, 2);
      const Encoded e = encode(picture, columns, rows);
      std::set<int> litRows;
      for (int dy = 0; dy < dotRows; ++dy)
        for (int dx = 0; dx < dotColumns; ++dx)
          if (e.dot(dx, dy)) litRows.insert(dy);
      ASSERT_FALSE(litRows.empty()) << columns << "x" << rows << " row " << y;
      // A dot row's centre is scaled back to picture rows before comparing. The allowance is half
      // a dot's height plus one picture row: at 24 cell rows, 96 dot rows, that is about 1.04 + 1.
      for (int dy : litRows) {
        for (int dx = 0; dx < dotColumns; ++dx)
          EXPECT_TRUE(e.dot(dx, dy)) << columns << "x" << rows << " row " << y << " gap at " << dx;
        // The line stays where it was: its dots lie within a dot of its place.
        EXPECT_NEAR((dy + 0.5) * kScreenHeight / dotRows, y + 0.5,
                    0.5 * kScreenHeight / dotRows + 1.0)
            << columns << "x" << rows;
      }
    }
    // A vertical line is held to less: each dot row needs some lit dot, whichever column it is in.
    for (int x = 0; x < kScreenWidth; x += 11) {
      Framebuffer picture;
      for (int y = 0; y < kScreenHeight; ++y) picture.set(x, y, 2);
      const Encoded e = encode(picture, columns, rows);
      for (int dy = 0; dy < dotRows; ++dy) {
        bool lit = false;
        for (int dx = 0; dx < dotColumns; ++dx) lit = lit || e.dot(dx, dy);
        ASSERT_TRUE(lit) << columns << "x" << rows << " column " << x << " gap at " << dy;
      }
    }
  }
}

TEST(BrailleEncoder, ShrinkingLightsOneDotForOnePixel) {
  for (auto [columns, rows] : kSizes) {
    // Stretched sizes are left out, here the two with 60 rows, whose 240 dot rows exceed the
    // picture's 200.
    if (columns * 2 > kScreenWidth || rows * 4 > kScreenHeight) continue;
    for (int y = 0; y < kScreenHeight; y += 13) {
      for (int x = 0; x < kScreenWidth; x += 17) {
        Framebuffer picture;
        picture.set(x, y, 15);
        EXPECT_EQ(litDots(encode(picture, columns, rows)), 1) << x << "," << y;
      }
    }
  }
}

// Picture row 91 spans 109.2 to 110.4 of the 240 dot rows, so it touches both 109 and 110, yet
// only one may light or the line would look thick.
TEST(BrailleEncoder, StretchPutsTheHorizonOnOneDotRow) {
  Framebuffer picture;
  for (int x = 0; x < kScreenWidth; ++x) picture.set(x, 91, 2);
  const Encoded e = encode(picture, kFullColumns, kTallRows);
  int rows = 0;
  for (int dy = 0; dy < kTallRows * 4; ++dy) rows += e.dot(0, dy) ? 1 : 0;
  EXPECT_EQ(rows, 1);
  EXPECT_TRUE(e.dot(0, 110));  // 91.5 * 240 / 200 = 109.8
}

TEST(BrailleEncoder, CellTakesItsCommonestLitColour) {
  struct ColourCase {
    std::vector<std::uint8_t> pixels;  // the cell's eight pixels, column by column
    std::uint8_t expected;
  };
  // Unlit pixels have no vote, however many: the single 1 beats seven zeros. In the last case
  // three 9s beat two 4s, and the higher 12 loses because brightness decides only ties.
  const ColourCase cases[] = {
      {{2, 2, 2, 15, 0, 0, 0, 0}, 2},    // green outnumbers white
      {{2, 2, 15, 15, 0, 0, 0, 0}, 15},  // a tie goes to the brighter index
      {{1, 0, 0, 0, 0, 0, 0, 0}, 1},     // dark blue still lights
      {{4, 4, 9, 9, 9, 12, 0, 0}, 9},
  };
  for (const ColourCase& c : cases) {
    Framebuffer picture;
    // Index i runs down the left column first, then the right: i = 5 is pixel (1, 1).
    for (std::size_t i = 0; i < c.pixels.size(); ++i)
      picture.set(static_cast<int>(i / 4), static_cast<int>(i % 4), c.pixels[i]);
    EXPECT_EQ(encode(picture, kFullColumns, kFullRows).at(0, 0).colour, c.expected);
  }
}

// An empty cell becomes a plain space, not the blank braille character. Otherwise the dot bits are
// added to U+2800, and each call appends to what the string already holds.
TEST(BrailleEncoder, GlyphsAreBraillePatterns) {
  std::string out;
  appendGlyph(0, out);
  appendGlyph(0x01, out);
  appendGlyph(0xFF, out);
  EXPECT_EQ(out, " \u2801\u28FF");
}

TEST(PictureLayout, FitsAndCentresThePicture) {
  struct LayoutCase {
    int columns, rows;
    PictureLayout expected;
  };
  // Expected values are columns, rows, left margin, top margin. The 60-row picture needs all 60
  // rows, so 59 falls back to 50 with a margin of 9 / 2 = 4. Smaller sizes keep the 160 to 50
  // shape, rounded down: 100 columns give 31.25, so 31 rows. An empty terminal still gets one
  // cell.
  const LayoutCase cases[] = {
      {160, 50, {160, 50, 0, 0}},  {160, 59, {160, 50, 0, 4}},  {160, 60, {160, 60, 0, 0}},
      {200, 70, {160, 60, 20, 5}}, {80, 24, {76, 24, 2, 0}},    {100, 50, {100, 31, 0, 9}},
      {159, 50, {159, 49, 0, 0}},  {1, 1, {1, 1, 0, 0}},        {0, 0, {1, 1, 0, 0}},
  };
  for (const LayoutCase& c : cases)
    EXPECT_EQ(layoutFor(c.columns, c.rows), c.expected) << c.columns << "x" << c.rows;
}

}  // namespace
}  // namespace wh::terminal
