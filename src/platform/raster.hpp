#pragma once
// Lines, filled rectangles and coordinate rounding on the framebuffer, in whole pixels.
#include <cstdint>
#include <optional>

#include "platform/framebuffer.hpp"

namespace wh {

inline constexpr int kLowestCoordinate = -32768;
inline constexpr int kHighestCoordinate = 32767;

// The pixel a coordinate falls on: the nearest whole number, halves to the even neighbour
// (170.5 is 170, 147.5 is 148). Empty when that lies outside -32768..32767 or is no number.
std::optional<int> roundCoordinate(float value);

// The pixels of the line from (x1, y1) to (x2, y2) that lie on the screen; see raster.cpp.
void rasterLine(Framebuffer& picture, int x1, int y1, int x2, int y2, std::uint8_t colour);

// Every pixel of the rectangle with these corners (in any order) that lies on the screen.
void fillRectangle(Framebuffer& picture, int x1, int y1, int x2, int y2, std::uint8_t colour);

}  // namespace wh
