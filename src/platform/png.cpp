// PNG pictures of the framebuffer: 8-bit palette images in the exact 16 colours.
#include "platform/png.hpp"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <stdexcept>

namespace wh {
namespace {

// libpng reports errors by longjmp, so everything between setjmp and the end lives in plain
// C objects set up before it; the result is a message, empty on success.
const char* writeImage(std::FILE* file, const Framebuffer& picture) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return "out of memory";
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return "out of memory";
  }
  png_color palette[16];
  for (int i = 0; i < 16; ++i) {
    palette[i].red = static_cast<png_byte>(kPalette[i] >> 16);
    palette[i].green = static_cast<png_byte>(kPalette[i] >> 8);
    palette[i].blue = static_cast<png_byte>(kPalette[i]);
  }
  png_bytep rows[kScreenHeight];
  for (int y = 0; y < kScreenHeight; ++y)
    rows[y] = const_cast<png_bytep>(picture.pixels.data() + y * kScreenWidth);

  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return "libpng failed";
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, kScreenWidth, kScreenHeight, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, palette, 16);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return nullptr;
}

}  // namespace

void writePng(const Framebuffer& picture, const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) throw std::runtime_error("cannot write screenshot " + path);
  const char* problem = writeImage(file, picture);
  const bool closed = std::fclose(file) == 0;
  if (problem != nullptr || !closed)
    throw std::runtime_error("cannot write screenshot " + path + (problem ? std::string(": ") + problem : ""));
}

}  // namespace wh
