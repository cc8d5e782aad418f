// Lines are drawn one pixel per step along the longer axis, from the first point to the
// second, both ends included. At step i of n the other coordinate is the exact point of the
// ideal segment between the two (rounded) ends, rounded to the nearest pixel. Where that
// point lies exactly half-way between two pixels, the pixel toward the line's second point
// is taken, as a Bresenham walk stepping from the first point does.
//
// Clipping keeps exactly the on-screen pixels of the whole line: the steps whose pixel lies
// on the screen form one run (both coordinates move monotonically), so the run's ends are
// found by search and only the steps inside it are walked. A line with a far-off end keeps
// its slope, and a line wholly off the screen costs a few comparisons.
#include "platform/raster.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace wh {
namespace {

// A line as steps i = 0..n along its major axis a, with minor axis b.
struct Steps {
  std::int64_t a1, b1;  // the first point
  std::int64_t n;       // number of steps past the first pixel
  int sa, sb;           // direction of each axis, +1 or -1
  std::int64_t db;      // distance travelled along b, >= 0, at most n
  int aSize, bSize;     // the screen's extent along each axis

  std::int64_t a(std::int64_t i) const { return a1 + sa * i; }
  // The minor coordinate nearest to b1 + sb * db * i / n, halves toward the second point.
  std::int64_t b(std::int64_t i) const {
    if (i == 0) return b1;
    if (i == n) return b1 + sb * db;  // the second end, without a division
    return b1 + sb * ((2 * db * i + n) / (2 * n));
  }
  bool bOnScreen(std::int64_t i) const {
    const std::int64_t v = b(i);
    return v >= 0 && v < bSize;
  }
};

// The first i in [lo, hi] for which `test` holds, or hi + 1; `test` must hold from some
// point on.
template <typename Test>
std::int64_t firstWhere(std::int64_t lo, std::int64_t hi, Test test) {
  std::int64_t end = hi + 1;
  while (lo < end) {
    const std::int64_t mid = lo + (end - lo) / 2;
    if (test(mid)) {
      end = mid;
    } else {
      lo = mid + 1;
    }
  }
  return lo;
}

// Narrows the steps lo..hi to those whose pixel lies on the screen; false when there are none.
bool clipSteps(const Steps& line, std::int64_t& lo, std::int64_t& hi) {
  // The steps whose major coordinate is on the screen.
  if (line.sa > 0) {
    lo = std::max<std::int64_t>(0, -line.a1);
    hi = std::min<std::int64_t>(line.n, line.aSize - 1 - line.a1);
  } else {
    lo = std::max<std::int64_t>(0, line.a1 - (line.aSize - 1));
    hi = std::min<std::int64_t>(line.n, line.a1);
  }
  if (lo > hi) return false;

  // Of those, the run whose minor coordinate is on the screen too. The minor coordinate
  // moves one way only, so it first reaches the screen and later leaves it.
  const auto entered = [&](std::int64_t i) {
    const std::int64_t v = line.b(i);
    return line.sb > 0 ? v >= 0 : v < line.bSize;
  };
  const auto left = [&](std::int64_t i) {
    const std::int64_t v = line.b(i);
    return line.sb > 0 ? v >= line.bSize : v < 0;
  };
  if (!line.bOnScreen(lo)) lo = firstWhere(lo, hi, entered);
  if (lo > hi) return false;
  if (!line.bOnScreen(hi)) hi = firstWhere(lo, hi, left) - 1;
  if (lo > hi) return false;

  return true;
}

}  // namespace

void rasterLine(Framebuffer& picture, int x1, int y1, int x2, int y2, std::uint8_t colour) {
  const std::int64_t dx = std::int64_t{x2} - x1;
  const std::int64_t dy = std::int64_t{y2} - y1;
  const bool xMajor = std::llabs(dx) >= std::llabs(dy);
  const std::int64_t da = xMajor ? dx : dy;
  const std::int64_t db = xMajor ? dy : dx;
  const Steps line{
      xMajor ? x1 : y1, xMajor ? y1 : x1, std::llabs(da), da < 0 ? -1 : 1, db < 0 ? -1 : 1,
      std::llabs(db),   xMajor ? kScreenWidth : kScreenHeight, xMajor ? kScreenHeight : kScreenWidth,
  };

  // A line with both ends on the screen (nearly every line of a frame) is on it throughout:
  // no search, and no division to find where its walk starts.
  std::int64_t lo = 0, hi = line.n;
  const bool inside = x1 >= 0 && x1 < kScreenWidth && x2 >= 0 && x2 < kScreenWidth && y1 >= 0 &&
                      y1 < kScreenHeight && y2 >= 0 && y2 < kScreenHeight;
  if (!inside && !clipSteps(line, lo, hi)) return;

  // Walk the run, carrying the minor coordinate as a whole part and a remainder.
  const std::int64_t twoN = 2 * line.n;
  std::int64_t b = lo == 0 ? line.b1 : line.b(lo);
  std::int64_t remainder = lo == 0 ? line.n : (2 * line.db * lo + line.n) % twoN;
  const std::int64_t stepUp = 2 * line.db;
  const std::int64_t aStep = (xMajor ? 1 : kScreenWidth) * line.sa;
  const std::int64_t bStep = (xMajor ? kScreenWidth : 1) * line.sb;
  const std::int64_t a = line.a(lo);
  std::uint8_t* pixels = picture.pixels.data();
  std::int64_t pixel = xMajor ? b * kScreenWidth + a : a * kScreenWidth + b;
  for (std::int64_t i = lo; i <= hi; ++i) {
    pixels[pixel] = colour;
    pixel += aStep;
    remainder += stepUp;
    if (remainder >= twoN) {
      remainder -= twoN;
      pixel += bStep;
    }
  }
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
