// Lines, boxes and points: rounding, the pixels of a line, clipping and range faults.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "rig.hpp"

namespace wh::test {
namespace {

// Brute force: every pixel of the whole line, kept where it lies on the screen. At each step
// along the longer axis the pixel nearest the exact point; an exact half goes toward the
// second end.
std::set<Pixel> referenceLine(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) {
  std::set<Pixel> pixels;
  const std::int64_t dx = x2 - x1, dy = y2 - y1;
  // A tie counts as x-major. On an exact diagonal both axes advance one pixel per step, so either
  // choice would give the same set.
  const bool xMajor = std::llabs(dx) >= std::llabs(dy);
  const std::int64_t n = std::max(std::llabs(dx), std::llabs(dy));
  for (std::int64_t i = 0; i <= n; ++i) {
    std::int64_t x, y;
    // The minor coordinate is exactly m / n.
    const auto nearest = [&](std::int64_t from, std::int64_t delta, std::int64_t towardEnd) {
      // Both ends on one pixel make n zero. The loop still runs once, for i = 0, and this return
      // keeps the divisions below from dividing by zero.
      if (n == 0) return from;
      const std::int64_t m = from * n + delta * i;
      // Floor division. C++ division truncates toward zero, so a negative m is negated and rounded
      // up first: m = -3, n = 2 gives -((3 + 1) / 2) = -2, the floor of -1.5. With a true floor,
      // the distance above `low` is never negative.
      std::int64_t low = m >= 0 ? m / n : -((-m + n - 1) / n);
      const std::int64_t twice = 2 * (m - low * n);  // twice the distance above `low`, times n
      if (twice > n) return low + 1;
      if (twice < n) return low;
      // Exactly halfway. From (0,0) to (2,1) at i = 1, m = 1 and n = 2 give low = 0 and twice = 2,
      // so the rising line takes y = 1. Drawn backwards, m is again 1 but delta is negative, so y
      // = 0.
      return towardEnd > 0 ? low + 1 : low;
    };
    if (xMajor) {
      x = x1 + (dx < 0 ? -i : i);
      y = nearest(y1, dy, dy);
    } else {
      y = y1 + (dy < 0 ? -i : i);
      x = nearest(x1, dx, dx);
    }
    // Pixels are dropped only after their position on the whole line is worked out, so the screen
    // edge cannot shift the ones that remain.
    if (x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight)
      pixels.insert({static_cast<int>(x), static_cast<int>(y)});
  }
  return pixels;
}

struct LineCase {
  const char* what;
  float x1, y1, x2, y2;
  std::set<Pixel> pixels;
};

TEST(Lines, DrawExactlyTheirPixels) {
  // Ends are rounded to whole pixels before the line is drawn, halves to even: 147.5 becomes 148
  // and 170.5 becomes 170. In the vertical case 199.5 becomes 200, which is below the screen, so
  // the column stops at 199.
  const LineCase cases[] = {
      {"the horizon: column 320 is cut off", 0, 91, 320, 91, row(91, 0, 319)},
      {"a line entering from the left", -50, 100, 50, 100, row(100, 0, 50)},
      {"both ends on one pixel", 10.2f, 20.4f, 9.6f, 19.7f, {{10, 20}}},
      {"halves round to even ends", 147.5f, 150, 170.5f, 150, row(150, 148, 170)},
      {"a vertical line", 5, 199.5f, 5, -3, column(5, 0, 199)},
      {"a half step goes toward the second point", 0, 0, 2, 1, {{0, 0}, {1, 1}, {2, 1}}},
      {"the same line drawn backwards", 2, 1, 0, 0, {{2, 1}, {1, 0}, {0, 0}}},
      {"a steep half", 0, 0, 1, 2, {{0, 0}, {1, 1}, {1, 2}}},
      {"a diagonal", 3, 3, 0, 0, {{3, 3}, {2, 2}, {1, 1}, {0, 0}}},
      {"wholly above the screen", -100, -5, 400, -1, {}},
      {"wholly right of the screen", 320, 0, 1000, 199, {}},
      {"passing a corner off the screen", -10, 5, 5, -10, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig;
    rig.services.drawLine(c.x1, c.y1, c.x2, c.y2, 2);
    // Comparing whole sets catches stray pixels as well as missing ones.
    EXPECT_EQ(litPixels(rig.services.framebuffer()), c.pixels);
  }
}

TEST(Lines, ClippedLinesKeepTheSlopeOfTheWholeLine) {
  std::mt19937 random(7);
  // `near` gives ends on and around the screen; `far` spans every whole coordinate the drawing
  // calls accept.
  std::uniform_int_distribution<int> near(-400, 700), far(-32768, 32767);
  std::vector<std::array<int, 4>> lines = {
      {-32768, -32768, 32767, 32767}, {32767, 100, -32768, 101}, {160, 100, 32767, -31000},
      {-31000, 199, 319, 0},          {100, -32768, 101, 32767}, {-20000, 50, 20000, 150},
  };
  for (int i = 0; i < 300; ++i) lines.push_back({near(random), near(random), near(random), near(random)});
  for (int i = 0; i < 20; ++i) lines.push_back({near(random), near(random), far(random), far(random)});
  for (const auto& l : lines) {
    SCOPED_TRACE(::testing::Message() << l[0] << "," << l[1] << " - " << l[2] << "," << l[3]);
    Rig rig;
    rig.services.drawLine(static_cast<float>(l[0]), static_cast<float>(l[1]), static_cast<float>(l[2]),
                          static_cast<float>(l[3]), 2);
    // The assertion ends the test at the first line that differs, and the trace above prints its
    // ends.
    ASSERT_EQ(litPixels(rig.services.framebuffer()), referenceLine(l[0], l[1], l[2], l[3]));
  }
}

TEST(Lines, ColoursKeepTheirLowFourBitsAndDefaultToTheForeground) {
  Rig rig;
  rig.services.setGraphicsMode(7);
  // 18 is 16 + 2, so the low four bits leave colour 2.
  rig.services.drawLine(0, 0, 0, 0, 18);
  rig.services.setColours(2, 0);
  rig.services.drawLine(1, 0, 1, 0);
  rig.services.setGraphicsMode(7);  // the foreground becomes 15 again
  rig.services.drawLine(2, 0, 2, 0);
  const auto& picture = rig.services.framebuffer();
  // These reads come after the second setGraphicsMode(7), so they also require that setting the
  // same mode again keeps the picture.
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
    // Each operation gets the value in a different argument, with the other coordinates harmless,
    // and the fault must name the call that received it.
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
  // Row 2 has only its two end pixels, since the box is not filled. The corners belong to both a
  // row and a column; the set holds them once.
  std::set<Pixel> outline = row(1, 1, 101);
  outline.merge(row(3, 1, 101));
  outline.merge(column(1, 1, 3));
  outline.merge(column(101, 1, 3));
  EXPECT_EQ(litPixels(s.framebuffer()), outline);

  s.clearScreen();
  // Both corners are inclusive, so a box of equal top and bottom still fills one row.
  s.fillBox(0, 91, 320, 91, 2);
  EXPECT_EQ(litPixels(s.framebuffer()), row(91, 0, 319));

  s.clearScreen();
  // Rounded, the corners are (4, 201) and (-7, 198). Sorted and cut, that leaves columns 0 to 4 of
  // rows 198 and 199.
  s.fillBox(3.5f, 201, -7, 197.5f, 4);  // corners in any order, cut at the screen
  std::set<Pixel> block = row(198, 0, 4);
  block.merge(row(199, 0, 4));
  EXPECT_EQ(litPixels(s.framebuffer()), block);

  s.clearScreen();
  // Clipping must drop these sides, not move them to the screen's edge.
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
  // Halves go to even in both directions here: 147.5 up to 148, 170.5 down to 170.
  s.plotPoint(147.5f, 170.5f, 2);
  EXPECT_EQ(litPixels(s.framebuffer()), (std::set<Pixel>{{319, 0}, {148, 170}}));
}

}  // namespace
}  // namespace wh::test
