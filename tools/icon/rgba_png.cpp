/*
 * Checks that a square RGBA image's buffer matches its size, then hands its rows to the shared PNG
 * writer.
 */
#include "rgba_png.hpp"

#include <stdexcept>

#include "system/png.hpp"

namespace wh {

void writeRgbaPng(const RgbaImage& image, const std::string& path) {
  const auto stride = static_cast<std::size_t>(image.size) * 4;
  if (image.size <= 0 || image.rgba.size() != stride * static_cast<std::size_t>(image.size))
    throw std::runtime_error("cannot write icon " + path + ": the image is malformed");
  PngImage png{image.size, image.size, {}, nullptr};
  // Rows point into the image's own buffer; nothing is copied here.
  for (int y = 0; y < image.size; ++y) png.rows.push_back(image.rgba.data() + y * stride);
  writePng(png, "the icon", path);
}

}  // namespace wh
