// PNG pictures of the framebuffer: 8-bit palette images in the exact 16 colours.
#include "system/png.hpp"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <stdexcept>

#include "system/output_file.hpp"

namespace wh {
namespace {

void appendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::string*>(png_get_io_ptr(png));
  out->append(reinterpret_cast<const char*>(data), length);
}

void noFlush(png_structp) {}

// libpng reports errors by longjmp, so everything between setjmp and the end lives in plain
// C objects set up before it; the result is a message, null on success.
const char* encodeImage(std::string& out, const PngImage& image) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return "out of memory";
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return "out of memory";
  }
  png_color palette[16];
  if (image.palette != nullptr) {
    for (int i = 0; i < 16; ++i) {
      palette[i].red = static_cast<png_byte>(image.palette[i] >> 16);
      palette[i].green = static_cast<png_byte>(image.palette[i] >> 8);
      palette[i].blue = static_cast<png_byte>(image.palette[i]);
    }
  }
  auto** rows = const_cast<png_bytepp>(reinterpret_cast<const png_byte* const*>(image.rows.data()));

  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return "libpng failed";
  }
  png_set_write_fn(png, &out, appendBytes, noFlush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height),
               image.bitDepth, image.palette != nullptr ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB_ALPHA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (image.palette != nullptr) png_set_PLTE(png, info, palette, 16);
  // Both filters from the start: libpng makes room for those it is given before the first row.
  if (image.filterRepeats) png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE | PNG_FILTER_UP);
  png_write_info(png, info);
  if (image.filterRepeats) {
    const std::size_t rowBytes = png_get_rowbytes(png, info);
    for (std::size_t y = 0; y < image.rows.size(); ++y) {
      if (y > 0) {
        const bool same = image.rows[y] == image.rows[y - 1] ||
                          std::memcmp(image.rows[y], image.rows[y - 1], rowBytes) == 0;
        png_set_filter(png, PNG_FILTER_TYPE_BASE, same ? PNG_FILTER_UP : PNG_FILTER_NONE);
      }
      png_write_row(png, rows[y]);
    }
  } else {
    png_write_image(png, rows);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return nullptr;
}

// The picture's rows as they stand, in the exact palette.
PngImage paletteImage(const Framebuffer& picture) {
  PngImage image{kScreenWidth, kScreenHeight, {}, kPalette.data()};
  for (int y = 0; y < kScreenHeight; ++y) image.rows.push_back(picture.pixels.data() + y * kScreenWidth);
  return image;
}

}  // namespace

std::string encodePng(const PngImage& image) {
  std::string bytes;
  if (const char* problem = encodeImage(bytes, image)) throw std::runtime_error(problem);
  return bytes;
}

std::string encodePng(const Framebuffer& picture) { return encodePng(paletteImage(picture)); }

void writePng(const PngImage& image, const std::string& what, const std::string& path) {
  const std::string bytes = encodePng(image);
  OutputFile file(what, path);
  file.write(bytes);
  file.commit();
}

void writePng(const Framebuffer& picture, const std::string& path) {
  writePng(paletteImage(picture), "the screenshot", path);
}

}  // namespace wh
