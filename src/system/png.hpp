#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "machine/framebuffer.hpp"

namespace wh {

// An image: each row `width` palette indices into the 16 colours of `palette` (0xRRGGBB), a
// byte each or two a byte (`bitDepth` 4), or `width` RGBA quadruples when `palette` is null.
struct PngImage {
  int width = 0;
  int height = 0;
  std::vector<const std::uint8_t*> rows;
  const std::uint32_t* palette = nullptr;
  // 4 for a palette image of two pixels a byte, the left one in the high half.
  int bitDepth = 8;
  // A row the same as the one above stored as its difference from it (PNG's Up filter, all
  // zeros), the others as they are: an image whose rows each come several times then costs
  // little more than its rows once. Else no filter, as libpng does for a palette image.
  bool filterRepeats = false;
};

// The image as PNG bytes, in memory. Throws std::runtime_error.
std::string encodePng(const PngImage& image);

// The picture as a 320x200 PNG in the exact palette, in memory.
std::string encodePng(const Framebuffer& picture);

// Writes the image to `path`, put in place only once it is whole; `what` names the file in
// messages ("the icon"). Throws OutputError when the file cannot be written.
void writePng(const PngImage& image, const std::string& what, const std::string& path);
// The picture, as "the screenshot".
void writePng(const Framebuffer& picture, const std::string& path);

}  // namespace wh
