#pragma once
// A small sixel decoder for the tests: what a terminal would draw from the game's images.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace wh::terminal::testing {

// The pixels an image set, by position from the screen's top-left, as RGB from the
// registers (whole percentages turned back into 0..255). Unset pixels are absent.
struct SixelImage {
  int declaredWidth = 0, declaredHeight = 0;
  bool transparent = false;
  std::map<std::pair<int, int>, std::uint32_t> pixels;  // (x, y) -> 0xRRGGBB
};

// Decodes every image (DCS ... q ... ST) in `stream`, in order.
std::vector<SixelImage> decodeSixels(std::string_view stream);

// The palette index nearest to an RGB colour.
int nearestPaletteIndex(std::uint32_t rgb);

}  // namespace wh::terminal::testing
