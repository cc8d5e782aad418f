#pragma once
// How a clip's bytes are written: the GIF format's parts, by Debian's giflib natively, or by
// the small LZW encoder of our own in the page, which cannot link Debian's build.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace wh {

struct GifArea {
  int left = 0, top = 0, width = 0, height = 0;
};

class GifWriter {
 public:
  static constexpr int kColours = 32;  // a colour map holds a power of two
  using ColourMap = std::array<std::uint32_t, kColours>;  // 0xRRGGBB

  virtual ~GifWriter() = default;
  // The file's start: a screen of `width` x `height`, its colour map, and the application
  // extension that loops the pictures for ever. Throws std::runtime_error.
  virtual void begin(int width, int height, const ColourMap& colours) = 0;
  // One picture, left in place under the next: shown for `delay` hundredths of a second, its
  // pixels of colour `transparent` (none when negative) showing what is under them, `pixels`
  // the area's indices row by row. Throws std::runtime_error.
  virtual void picture(int delay, int transparent, GifArea area, const std::vector<std::uint8_t>& pixels) = 0;
  // The trailer, and the whole file. Throws std::runtime_error.
  virtual std::string end() = 0;
};

// The LZW encoder of our own, on every build.
std::unique_ptr<GifWriter> makeOwnGifWriter();
// The writer this build's clips use: giflib natively, our own in the page.
std::unique_ptr<GifWriter> makeGifWriter();

}  // namespace wh
