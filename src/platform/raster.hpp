#pragma once
// Lines, filled rectangles and coordinate rounding on the framebuffer, in whole pixels.
#include <cmath>
#include <cstdint>
#include <optional>

#include "platform/framebuffer.hpp"

namespace wh {

inline constexpr int kLowestCoordinate = -32768;
inline constexpr int kHighestCoordinate = 32767;

// The pixel a coordinate falls on: the nearest whole number, halves to the even neighbour
// (170.5 is 170, 147.5 is 148). Empty when that lies outside -32768..32767 or is no number.
inline std::optional<int> roundCoordinate(float value) {
  if (!std::isfinite(value)) return std::nullopt;
  // rint rounds in the current mode, which the program leaves at to-nearest-even; unlike
  // nearbyint it need not save and restore the floating-point state on every call.
  const float whole = std::rint(value);
  if (whole < static_cast<float>(kLowestCoordinate) || whole > static_cast<float>(kHighestCoordinate))
    return std::nullopt;
  return static_cast<int>(whole);
}

// The pixels of the line from (x1, y1) to (x2, y2) that lie on the screen; see raster.cpp.
void rasterLine(Framebuffer& picture, int x1, int y1, int x2, int y2, std::uint8_t colour);

// Every pixel of the rectangle with these corners (in any order) that lies on the screen.
void fillRectangle(Framebuffer& picture, int x1, int y1, int x2, int y2, std::uint8_t colour);

}  // namespace wh
