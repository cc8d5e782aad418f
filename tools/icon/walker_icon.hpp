#pragma once
// The desktop icon: the walker's wireframe in mid-stride, as the game projects it, in the
// game's green on a black rounded square.
#include <cstdint>
#include <vector>

namespace wh {

struct RgbaImage {
  int size = 0;                    // width and height in pixels
  std::vector<std::uint8_t> rgba;  // row-major, four bytes a pixel, not premultiplied
};

// The icon at size x size pixels (16 or more). Throws std::invalid_argument for a smaller size.
RgbaImage drawWalkerIcon(int size);

}  // namespace wh
