// Lines, boxes and points: rounding, the pixels of a line, clipping and range faults.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "support/rig.hpp"

namespace wh::test {
namespace {

// Brute force, by another road than the drawing code's. A point of the line at the fraction
// t = num / den of its length from the first end, den > 0; the point itself is (x / den, y / den).
struct Point {
  std::int64_t num, den, x, y;
};

// The pixel nearest value / den; an exact half goes the way `toward` points.
std::int64_t nearest(std::int64_t value, std::int64_t den, std::int64_t toward) {
  std::int64_t whole = 0;
  while (whole * den > value) --whole;
  while ((whole + 1) * den <= value) ++whole;
  const std::int64_t twice = 2 * (value - whole * den);
  return twice > den || (twice == den && toward > 0) ? whole + 1 : whole;
}

// The pixels of a line cut at the screen: every point where the segment crosses a column or
// row of the screen's outermost pixels, and either end, is a candidate; those on the screen
// are kept, and the first and the last along the line are the cut points. Rounded, they are
// joined by the line's pixels: at each step along the longer axis the pixel nearest the exact
// point, an exact half toward the second end.
std::set<Pixel> referenceLine(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) {
  const std::int64_t dx = x2 - x1, dy = y2 - y1;
  std::vector<Point> candidates = {{0, 1, x1, y1}, {1, 1, x2, y2}};
  for (const std::int64_t edge : {0, kScreenWidth - 1}) {
    if (dx == 0) continue;
    const std::int64_t num = (edge - x1) * (dx < 0 ? -1 : 1), den = std::llabs(dx);
    if (num >= 0 && num <= den) candidates.push_back({num, den, edge * den, y1 * den + dy * num});
  }
  for (const std::int64_t edge : {0, kScreenHeight - 1}) {
    if (dy == 0) continue;
    const std::int64_t num = (edge - y1) * (dy < 0 ? -1 : 1), den = std::llabs(dy);
    if (num >= 0 && num <= den) candidates.push_back({num, den, x1 * den + dx * num, edge * den});
  }
  std::vector<Point> inside;
  for (const Point& p : candidates)
    if (p.x >= 0 && p.x <= (kScreenWidth - 1) * p.den && p.y >= 0 && p.y <= (kScreenHeight - 1) * p.den)
      inside.push_back(p);
  if (inside.empty()) return {};
  const auto earlier = [](const Point& a, const Point& b) { return a.num * b.den < b.num * a.den; };
  const Point first = *std::min_element(inside.begin(), inside.end(), earlier);
  const Point last = *std::max_element(inside.begin(), inside.end(), earlier);
  const std::int64_t ax = nearest(first.x, first.den, dx), ay = nearest(first.y, first.den, dy);
  const std::int64_t bx = nearest(last.x, last.den, dx), by = nearest(last.y, last.den, dy);

  std::set<Pixel> pixels;
  const std::int64_t cx = bx - ax, cy = by - ay;
  const std::int64_t n = std::max(std::llabs(cx), std::llabs(cy));
  for (std::int64_t i = 0; i <= n; ++i) {
    const auto at = [&](std::int64_t from, std::int64_t delta) {
      return n == 0 ? from : nearest(from * n + delta * i, n, delta);
    };
    const std::int64_t x = at(ax, cx), y = at(ay, cy);
    EXPECT_TRUE(x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight) << x << "," << y;
    pixels.insert({static_cast<int>(x), static_cast<int>(y)});
  }
  return pixels;
}

struct LineCase {
  const char* what;
  float x1, y1, x2, y2;
  std::set<Pixel> pixels;
};

void expectLines(const LineCase* begin, const LineCase* end) {
  for (const LineCase* c = begin; c != end; ++c) {
    SCOPED_TRACE(c->what);
    Rig rig;
    rig.services.drawLine(c->x1, c->y1, c->x2, c->y2, 2);
    EXPECT_EQ(litPixels(rig.services.framebuffer()), c->pixels);
    EXPECT_EQ(c->pixels, referenceLine(std::lrint(c->x1), std::lrint(c->y1), std::lrint(c->x2),
                                       std::lrint(c->y2)));
  }
}

TEST(Lines, DrawExactlyTheirPixels) {
  const LineCase cases[] = {
      {"both ends on one pixel", 10.2f, 20.4f, 9.6f, 19.7f, {{10, 20}}},
      {"halves round to even ends", 147.5f, 150, 170.5f, 150, row(150, 148, 170)},
      {"a half step goes toward the second point", 0, 0, 2, 1, {{0, 0}, {1, 1}, {2, 1}}},
      {"the same line drawn backwards", 2, 1, 0, 0, {{2, 1}, {1, 0}, {0, 0}}},
      {"a steep half", 0, 0, 1, 2, {{0, 0}, {1, 1}, {1, 2}}},
      {"a diagonal", 3, 3, 0, 0, {{3, 3}, {2, 2}, {1, 1}, {0, 0}}},
      {"corner to corner", 0, 0, 319, 199, referenceLine(0, 0, 319, 199)},
  };
  expectLines(std::begin(cases), std::end(cases));
}

TEST(Lines, AreCutAtTheScreensEdgesAndTheCutPointsRounded) {
  std::set<Pixel> cornerDiagonal;
  for (int k = 0; k < 10; ++k) cornerDiagonal.insert({310 + k, 190 + k});
  const LineCase cases[] = {
      {"the horizon: column 320 is cut off", 0, 91, 320, 91, row(91, 0, 319)},
      {"entering from the left", -50, 100, 50, 100, row(100, 0, 50)},
      {"a vertical line through the top and bottom", 5, 199.5f, 5, -3, column(5, 0, 199)},
      // Row 0 is reached only at the far end: the cut leaves that one pixel.
      {"shallow, through the top", 20, -3, 38, 0, {{38, 0}}},
      // Out at row 199 where x = 12 6/7.
      {"shallow, through the bottom", 0, 190, 30, 211,
       {{0, 190}, {1, 191}, {2, 191}, {3, 192}, {4, 193}, {5, 193}, {6, 194}, {7, 195}, {8, 196},
        {9, 196}, {10, 197}, {11, 198}, {12, 198}, {13, 199}}},
      // In at column 0 where y = 5.5, an exact half: toward the second end.
      {"shallow, through the left, a half", -1, 5, 1, 6, {{0, 6}, {1, 6}}},
      // In at column 0 where y = 7.5: row 8, then walked from there (the whole line has (0, 7)).
      {"steep, through the left, a half", -1, 5, 1, 10, {{0, 8}, {1, 9}, {1, 10}}},
      {"the same, drawn backwards: the half goes the other way", 1, 10, -1, 5,
       {{1, 10}, {1, 9}, {0, 8}, {0, 7}}},
      // Out at column 319 where y = 152.5.
      {"steep, through the right", 318, 150, 322, 160, {{318, 150}, {318, 151}, {319, 152}, {319, 153}}},
      // In at row 0 where x = 103 1/3 (the whole line has (104, 1)).
      {"steep, through the top", 100, -20, 104, 4, {{103, 0}, {103, 1}, {104, 2}, {104, 3}, {104, 4}}},
      {"across the top left corner", -3, 5, 5, -3, {{0, 2}, {1, 1}, {2, 0}}},
      {"out through the bottom right corner", 310, 190, 330, 210, cornerDiagonal},
      {"both ends off, through two edges", 400, -50, -80, 250, referenceLine(400, -50, -80, 250)},
      {"far-off ends", -32768, -32768, 32767, 32767, referenceLine(-32768, -32768, 32767, 32767)},
      {"only touching the screen at a corner", -5, 5, 5, -5, {{0, 0}}},
      {"ending on the top row from above", 319, -4, 319, 0, {{319, 0}}},
      {"wholly above the screen", -100, -5, 400, -1, {}},
      {"wholly right of the screen", 320, 0, 1000, 199, {}},
      {"passing a corner off the screen", -10, 5, 5, -10, {}},
  };
  expectLines(std::begin(cases), std::end(cases));
}

TEST(Boxes, SidesAreCutLikeLines) {
  Rig rig;
  auto& s = rig.services;
  s.drawBox(-3, 197, 2, 203, 2);  // only the top row and the right column reach the screen
  std::set<Pixel> expected = row(197, 0, 2);
  expected.merge(column(2, 197, 199));
  EXPECT_EQ(litPixels(s.framebuffer()), expected);
}

TEST(Lines, MatchTheBruteForceLine) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> near(-400, 700), far(-32768, 32767), edge(-3, 3);
  std::vector<std::array<int, 4>> lines = {
      {-32768, -32768, 32767, 32767}, {32767, 100, -32768, 101}, {160, 100, 32767, -31000},
      {-31000, 199, 319, 0},          {100, -32768, 101, 32767}, {-20000, 50, 20000, 150},
      {-32768, 32767, 32767, -32768}, {0, 0, 0, 0},              {319, 199, 319, 199},
  };
  for (int i = 0; i < 400; ++i) lines.push_back({near(random), near(random), near(random), near(random)});
  for (int i = 0; i < 50; ++i) lines.push_back({near(random), near(random), far(random), far(random)});
  // Ends about the screen's edges, where the cuts fall on and about halves.
  const int edges[] = {0, 319, 199};
  for (int i = 0; i < 300; ++i) {
    std::array<int, 4> l{};
    for (int& v : l) v = edges[random() % 3] + edge(random) * (1 + static_cast<int>(random() % 40));
    lines.push_back(l);
  }
  for (const auto& l : lines) {
    SCOPED_TRACE(::testing::Message() << l[0] << "," << l[1] << " - " << l[2] << "," << l[3]);
    Rig rig;
    rig.services.drawLine(static_cast<float>(l[0]), static_cast<float>(l[1]), static_cast<float>(l[2]),
                          static_cast<float>(l[3]), 2);
    ASSERT_EQ(litPixels(rig.services.framebuffer()), referenceLine(l[0], l[1], l[2], l[3]));
  }
}

TEST(Lines, ColoursKeepTheirLowFourBitsAndDefaultToTheForeground) {
  Rig rig;
  rig.services.setGraphicsMode(7);
  rig.services.drawLine(0, 0, 0, 0, 18);
  rig.services.setColours(2, 0);
  rig.services.drawLine(1, 0, 1, 0);
  rig.services.setGraphicsMode(7);  // the foreground becomes 15 again
  rig.services.drawLine(2, 0, 2, 0);
  const auto& picture = rig.services.framebuffer();
  EXPECT_EQ(picture.at(0, 0), 2);
  EXPECT_EQ(picture.at(1, 0), 2);
  EXPECT_EQ(picture.at(2, 0), 15);
}

TEST(Coordinates, OutsideTheRangeAreAnOverflow) {
  struct Case {
    float value;
    bool fault;
  } cases[] = {
      {32767.0f, false}, {32767.5f, true},     {-32768.0f, false}, {-32768.5f, false},  // to even
      {-32769.0f, true}, {1e30f, true},        {std::numeric_limits<float>::infinity(), true},
      {std::numeric_limits<float>::quiet_NaN(), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    for (int operation = 0; operation < 4; ++operation) {
      Rig rig;
      auto& s = rig.services;
      const char* place[] = {"drawLine", "drawBox", "fillBox", "plotPoint"};
      try {
        if (operation == 0) s.drawLine(0, 0, 10, c.value, 2);
        if (operation == 1) s.drawBox(c.value, 0, 10, 10, 2);
        if (operation == 2) s.fillBox(0, 0, c.value, 10, 2);
        if (operation == 3) s.plotPoint(0, c.value, 2);
        EXPECT_FALSE(c.fault) << place[operation];
      } catch (const Fault& fault) {
        EXPECT_TRUE(c.fault) << place[operation];
        EXPECT_EQ(fault.number, 6);
        EXPECT_EQ(fault.place, place[operation]);
      }
    }
  }
}

TEST(Boxes, OutlineAndFill) {
  Rig rig;
  auto& s = rig.services;
  s.drawBox(1, 1, 101, 3, 2);
  std::set<Pixel> outline = row(1, 1, 101);
  outline.merge(row(3, 1, 101));
  outline.merge(column(1, 1, 3));
  outline.merge(column(101, 1, 3));
  EXPECT_EQ(litPixels(s.framebuffer()), outline);

  s.clearScreen();
  s.fillBox(0, 91, 320, 91, 2);
  EXPECT_EQ(litPixels(s.framebuffer()), row(91, 0, 319));

  s.clearScreen();
  s.fillBox(3.5f, 201, -7, 197.5f, 4);  // corners in any order, cut at the screen
  std::set<Pixel> block = row(198, 0, 4);
  block.merge(row(199, 0, 4));
  EXPECT_EQ(litPixels(s.framebuffer()), block);

  s.clearScreen();
  s.drawBox(-10, -10, 330, 210, 2);  // every side off the screen
  EXPECT_TRUE(litPixels(s.framebuffer()).empty());
}

TEST(Points, OffTheScreenAreIgnored) {
  Rig rig;
  auto& s = rig.services;
  s.plotPoint(320, 5, 2);
  s.plotPoint(5, -1, 2);
  s.plotPoint(-0.5f, 199.5f, 2);  // rounds to (0, 200)
  EXPECT_TRUE(litPixels(s.framebuffer()).empty());
  s.plotPoint(319.4f, -0.5f, 2);  // rounds to (319, 0)
  s.plotPoint(147.5f, 170.5f, 2);
  EXPECT_EQ(litPixels(s.framebuffer()), (std::set<Pixel>{{319, 0}, {148, 170}}));
}

TEST(Points, ReachThePictureInOrderAmongOtherDrawing) {
  // Far more points than wait at once, each over the last, then a line over some of them and
  // a clear that drops the rest: every look at the picture sees them all, in the order drawn.
  Rig rig;
  auto& s = rig.services;
  Framebuffer expected{};
  for (int i = 0; i < 3000; ++i) {
    const int x = (i * 7) % 40, y = (i * 3) % 20, colour = 1 + i % 15;
    s.plotPoint(static_cast<float>(x), static_cast<float>(y), colour);
    expected.set(x, y, static_cast<std::uint8_t>(colour));
  }
  s.drawLine(0, 5, 39, 5, 4);
  for (int x = 0; x < 40; ++x) expected.set(x, 5, 4);
  s.plotPoint(10, 5, 9);
  expected.set(10, 5, 9);
  EXPECT_TRUE(s.framebuffer() == expected);
  s.plotPoint(1, 1, 3);
  s.clearScreen();
  EXPECT_TRUE(litPixels(s.framebuffer()).empty());
}

}  // namespace
}  // namespace wh::test
