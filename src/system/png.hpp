#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "machine/framebuffer.hpp"

namespace wh {

// An 8-bit image: each row `width` palette indices into the 16 colours of `palette`
// (0xRRGGBB), or `width` RGBA quadruples when `palette` is null.
struct PngImage {
  int width = 0;
  int height = 0;
  std::vector<const std::uint8_t*> rows;
  const std::uint32_t* palette = nullptr;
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
