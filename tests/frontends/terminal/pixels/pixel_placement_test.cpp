// Where a picture of true pixels goes in a terminal, from what it says of its size.
#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "frontends/terminal/pixels/pixel_placement.hpp"

namespace wh::terminal {
namespace {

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
