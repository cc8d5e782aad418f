#pragma once
#include <string>

#include "walker_icon.hpp"

namespace wh {

// Writes the image as an 8-bit RGBA PNG, put in place only once whole. Throws an error naming
// the path.
void writeRgbaPng(const RgbaImage& image, const std::string& path);

}  // namespace wh
