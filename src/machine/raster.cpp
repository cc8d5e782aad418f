// Cutting a line at the screen's edges.
//
// Only the part of a line on the screen is drawn. The segment between the line's (rounded)
// ends is cut where it crosses the screen's outermost pixels (columns 0 and 319, rows 0 and
// 199), each cut point is rounded to the nearest pixel, and the line between the two cut
// points is walked as any line is, by its own longer axis. A cut point exactly half-way
// between two pixels goes toward the line's second end, as a step of the walk does; so where
// the cut falls on a column of an x-major line (a row of a y-major one) the cut pixel is the
// one the whole line would have had there.
//
// The ends are whole numbers within -32768..32767, so every cut is an exact fraction of the
// line's length: the cut points are found and rounded in integers, with no rounding error.
#include "machine/raster.hpp"

#include <algorithm>

namespace wh {
namespace {

// A point of the segment, as the fraction along it from the first end: num / den, den > 0.
struct Along {
  std::int64_t num, den;
};

bool before(Along a, Along b) { return a.num * b.den < b.num * a.den; }

// The pixel nearest from + delta * t; an exact half goes the way delta points.
int nearestPixel(std::int64_t from, std::int64_t delta, Along t) {
  const std::int64_t scaled = from * t.den + delta * t.num;  // the point, times den
  std::int64_t whole = scaled / t.den;
  if (whole * t.den > scaled) --whole;  // floor
  const std::int64_t twiceRest = 2 * (scaled - whole * t.den);
  if (twiceRest > t.den || (twiceRest == t.den && delta > 0)) ++whole;
  return static_cast<int>(whole);
}

}  // namespace

bool cutLineAtScreen(int& x1, int& y1, int& x2, int& y2) {
  const std::int64_t dx = std::int64_t{x2} - x1, dy = std::int64_t{y2} - y1;
  // Liang and Barsky's cut: each edge keeps the points with change * t <= room; the part on
  // the screen runs from the latest entry to the earliest exit.
  Along enter{0, 1}, leave{1, 1};
  const auto keep = [&](std::int64_t change, std::int64_t room) {
    if (change == 0) return room >= 0;  // parallel to the edge: wholly inside or outside
    if (change < 0) {
      const Along t{-room, -change};
      if (before(enter, t)) enter = t;
    } else {
      const Along t{room, change};
      if (before(t, leave)) leave = t;
    }
    return true;
  };
  if (!keep(-dx, x1) || !keep(dx, kScreenWidth - 1 - std::int64_t{x1}) || !keep(-dy, y1) ||
      !keep(dy, kScreenHeight - 1 - std::int64_t{y1}))
    return false;
  if (before(leave, enter)) return false;

  // The cut points lie on the screen's outermost pixels or inside them, and so do their
  // nearest pixels.
  const int fromX = x1, fromY = y1;
  x1 = nearestPixel(fromX, dx, enter);
  y1 = nearestPixel(fromY, dy, enter);
  x2 = nearestPixel(fromX, dx, leave);
  y2 = nearestPixel(fromY, dy, leave);
  return true;
}

void fillRectangle(Framebuffer& picture, int x1, int y1, int x2, int y2, std::uint8_t colour) {
  const int left = std::max(0, std::min(x1, x2));
  const int right = std::min(kScreenWidth - 1, std::max(x1, x2));
  const int top = std::max(0, std::min(y1, y2));
  const int bottom = std::min(kScreenHeight - 1, std::max(y1, y2));
  if (left > right || top > bottom) return;
  for (int y = top; y <= bottom; ++y) {
    auto row = picture.pixels.begin() + y * kScreenWidth;
    std::fill(row + left, row + right + 1, colour);
  }
}

}  // namespace wh
