/*
 * Checks the colours of a screenshot, a single pixel or a rectangle at a time.
 */
#pragma once
// Looking at a screenshot.
#include <gtest/gtest.h>

#include "machine/framebuffer.hpp"

namespace wh::test {

inline constexpr int kGreen = 2;

inline ::testing::AssertionResult pixelIs(const Framebuffer& picture, int x, int y, int colour) {
  const int actual = picture.at(x, y);
  if (actual == colour) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "pixel (" << x << ", " << y << ") is " << actual << ", expected " << colour;
}

// How many pixels of the rectangle (inclusive) have this colour.
inline int countColour(const Framebuffer& picture, int x1, int y1, int x2, int y2, int colour) {
  int count = 0;
  // Both corners are included: (1, 1) to (101, 3) covers 101 * 3 = 303 pixels.
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) count += picture.at(x, y) == colour;
  return count;
}

// Compares the same inclusive rectangle in both pictures and stops at the first difference; a
// rectangle with x2 < x1 or y2 < y1 counts as the same.
inline bool sameArea(const Framebuffer& a, const Framebuffer& b, int x1, int y1, int x2, int y2) {
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      if (a.at(x, y) != b.at(x, y)) return false;
  return true;
}

}  // namespace wh::test
