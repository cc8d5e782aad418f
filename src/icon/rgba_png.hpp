#pragma once
#include <string>

#include "icon/walker_icon.hpp"

namespace wh {

// Writes the image as an 8-bit RGBA PNG. Throws std::runtime_error naming the path.
void writeRgbaPng(const RgbaImage& image, const std::string& path);

}  // namespace wh
