/*
 * Checks a square image, points one row pointer at each line of its pixels and has libpng encode
 * them to a file. The encoding step returns its failure as a message, so the file is closed before
 * the exception is thrown.
 */
#include "icon/rgba_png.hpp"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace wh {
namespace {

// libpng reports errors by longjmp, so everything between setjmp and the end lives in plain
// C objects set up before it; the result is a message, empty on success.
const char* writeImage(std::FILE* file, const RgbaImage& image, png_bytep* rows) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return "out of memory";
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return "out of memory";
  }
  // An error in a libpng call below returns here with a nonzero value; png and info have not
  // changed since setjmp, so both can still be freed.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return "libpng failed";
  }
  png_init_io(png, file);
  const auto size = static_cast<png_uint_32>(image.size);
  png_set_IHDR(png, info, size, size, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return nullptr;
}

}  // namespace

void writeRgbaPng(const RgbaImage& image, const std::string& path) {
  const auto stride = static_cast<std::size_t>(image.size) * 4;
  // For size 2 the stride is 8 and rgba must hold exactly 16 bytes, which keeps every row pointer
  // inside it.
  if (image.size <= 0 || image.rgba.size() != stride * static_cast<std::size_t>(image.size))
    throw std::runtime_error("cannot write icon " + path + ": the image is malformed");
  std::vector<png_bytep> rows(static_cast<std::size_t>(image.size));
  for (std::size_t y = 0; y < rows.size(); ++y) rows[y] = const_cast<png_bytep>(image.rgba.data() + y * stride);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) throw std::runtime_error("cannot write icon " + path);
  const char* problem = writeImage(file, image, rows.data());
  // Buffered bytes may reach the disk only at fclose, so its failure counts as a failed write.
  const bool closed = std::fclose(file) == 0;
  if (problem != nullptr || !closed)
    throw std::runtime_error("cannot write icon " + path + (problem ? std::string(": ") + problem : ""));
}

}  // namespace wh
