// Screenshots as PNG files in the exact palette.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "system/png.hpp"

namespace wh::test {
namespace {

TEST(Png, HoldsThePictureInTheSixteenColours) {
  Framebuffer picture;
  // Neighbours differ by 1 across and 3 down, so swapped axes or shifted rows show up. Pixel (5,
  // 4) gets (5 + 12) % 16 = 1.
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) picture.set(x, y, static_cast<std::uint8_t>((x + 3 * y) % 16));
  const auto path = std::filesystem::temp_directory_path() / ("wh_png_test_" + std::to_string(getpid()) + ".png");
  writePng(picture, path.string());

  png_image image{};
  // libpng's simplified reader needs the version set and the rest zeroed before the first call.
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str())) << image.message;
  EXPECT_EQ(image.width, 320u);
  EXPECT_EQ(image.height, 200u);
  // Checked before the format is overwritten below: at this point it still describes the file,
  // which must be stored with a palette.
  EXPECT_TRUE(image.format & PNG_FORMAT_FLAG_COLORMAP);
  image.format = PNG_FORMAT_RGB;
  // The size follows from the format chosen above: 320 * 200 * 3 = 192000 bytes.
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) << image.message;
  std::filesystem::remove(path);
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      const std::uint32_t colour = kPalette[picture.at(x, y)];
      const png_byte* p = &rgb[(y * kScreenWidth + x) * 3];
      // Packs the three bytes as 0xRRGGBB, the layout of the palette's entries.
      ASSERT_EQ((std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2], colour) << x << "," << y;
    }
  }
}

TEST(Png, AnUnwritablePathIsAnError) {
  EXPECT_THROW(writePng(Framebuffer{}, "/nonexistent-directory/shot.png"), std::runtime_error);
}

}  // namespace
}  // namespace wh::test
