#pragma once
// Lines, filled rectangles and coordinate rounding on the framebuffer, in whole pixels.
#include <cstring>
#include <cstdint>
#include <optional>

#include "machine/framebuffer.hpp"

namespace wh {

inline constexpr int kLowestCoordinate = -32768;
inline constexpr int kHighestCoordinate = 32767;

// True when a coordinate rounds into -32768..32767: from -32768.5 (which rounds to the even
// -32768) up to, not including, 32767.5 (which rounds to 32768). False for no number.
inline bool roundsIntoRange(float value) { return value >= -32768.5f && value < 32767.5f; }

// The nearest whole number to a value for which roundsIntoRange holds, halves to the even
// neighbour. Adding 1.5 * 2^23 leaves a sum whose last bit is worth exactly 1, so the
// addition itself rounds, to nearest-even as the program leaves the rounding mode; the
// whole number then sits in the sum's low bits. No call to the maths library, no branch.
inline int roundInRange(float value) {
  constexpr float kShift = 12582912.0f;  // 1.5 * 2^23
  const float sum = value + kShift;
  std::int32_t bits = 0, shiftBits = 0;  // std::memcpy, not std::bit_cast: every library has it
  std::memcpy(&bits, &sum, sizeof bits);
  std::memcpy(&shiftBits, &kShift, sizeof shiftBits);
  return bits - shiftBits;
}

// The pixel a coordinate falls on: the nearest whole number, halves to the even neighbour
// (170.5 is 170, 147.5 is 148). Empty when that lies outside -32768..32767 or is no number.
inline std::optional<int> roundCoordinate(float value) {
  if (!roundsIntoRange(value)) return std::nullopt;
  return roundInRange(value);
}

inline bool onScreen(int x, int y) {
  return static_cast<unsigned>(x) < static_cast<unsigned>(kScreenWidth) &&
         static_cast<unsigned>(y) < static_cast<unsigned>(kScreenHeight);
}

// Cuts the line from (x1, y1) to (x2, y2) at the screen's outermost pixels and rounds the two
// cut points to pixels, in place; see raster.cpp. False when the line misses the screen.
bool cutLineAtScreen(int& x1, int& y1, int& x2, int& y2);

// The pixels of a line whose ends are both on the screen: one per step along the longer axis,
// from the first end to the second, both included. At step i of n the other coordinate is the
// pixel nearest the exact point of the ideal segment; an exact half goes toward the second end,
// as a Bresenham walk stepping from the first end does.
inline void walkLine(Framebuffer& picture, int x1, int y1, int x2, int y2, std::uint8_t colour) {
  const int dx = x2 - x1, dy = y2 - y1;
  const int adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
  const bool xMajor = adx >= ady;
  const int n = xMajor ? adx : ady;   // steps past the first pixel
  const int rise = xMajor ? ady : adx;  // distance along the minor axis, at most n
  const int xStep = dx < 0 ? -1 : 1, yStep = dy < 0 ? -kScreenWidth : kScreenWidth;
  const int majorStep = xMajor ? xStep : yStep, minorStep = xMajor ? yStep : xStep;
  // The minor coordinate as whole pixels and a remainder in units of 1 / (2n), starting at n
  // (half a pixel) so that reaching 2n means the exact point has passed the half-way mark.
  const int twoN = 2 * n, twoRise = 2 * rise;
  int remainder = n;
  std::uint8_t* pixel = picture.pixels.data() + y1 * kScreenWidth + x1;
  for (int i = 0;; ++i) {
    *pixel = colour;
    if (i == n) break;
    remainder += twoRise;
    const bool carry = remainder >= twoN;
    remainder -= carry ? twoN : 0;
    pixel += majorStep + (carry ? minorStep : 0);
  }
}

// The part of the line from (x1, y1) to (x2, y2) on the screen, cut at its edges.
inline void rasterLine(Framebuffer& picture, int x1, int y1, int x2, int y2, std::uint8_t colour) {
  if (!(onScreen(x1, y1) && onScreen(x2, y2)) && !cutLineAtScreen(x1, y1, x2, y2)) return;
  walkLine(picture, x1, y1, x2, y2, colour);
}

// Every pixel of the rectangle with these corners (in any order) that lies on the screen.
void fillRectangle(Framebuffer& picture, int x1, int y1, int x2, int y2, std::uint8_t colour);

}  // namespace wh
