#pragma once
// Scales the 16-colour picture into true-colour pixels "sharp bilinear": as if first enlarged
// by a whole factor per axis with hard pixel edges, then smoothly to the final size. Every
// source pixel stays a solid block; at most the one row or column where two blocks meet is a
// blend, so rows never come out two or three screen rows thick by turns. Where the size is a
// whole multiple on an axis (5x6 gives exact 4:3), that axis has no blends at all.
#include <cstdint>
#include <vector>

#include "machine/framebuffer.hpp"

namespace wh::sdl {

// One output position along an axis: source pixel `first`, blended with `second` by
// weight/256 (weight 0 shows `first` alone).
struct ScaleTap {
  std::uint16_t first = 0;
  std::uint16_t second = 0;
  std::uint16_t weight = 0;
  bool operator==(const ScaleTap&) const = default;
};

std::vector<ScaleTap> sharpBilinearTaps(int sourceSize, int outputSize);

// 0xAARRGGBB of palette colour `index` (low four bits), fully opaque.
std::uint32_t paletteArgb(std::uint8_t index);

class PictureScaler {
 public:
  // Prepares for output of this size; cheap when nothing changed.
  void resize(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }

  // Writes the scaled picture as ARGB8888 rows `pitchBytes` apart.
  void draw(const Framebuffer& picture, std::uint32_t* pixels, int pitchBytes) {
    drawRows(picture, 0, height_ - 1, pixels, pitchBytes);
  }
  // Writes only output rows `first` to `last`; `pixels` points at row `first`.
  void drawRows(const Framebuffer& picture, int first, int last, std::uint32_t* pixels,
                int pitchBytes);

  struct RowSpan {
    int first = 0;
    int last = -1;  // empty when last < first
    bool operator==(const RowSpan&) const = default;
  };
  // The output rows that show anything of source rows `first` to `last`.
  RowSpan outputRowsOf(int first, int last) const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<ScaleTap> columns_;
  std::vector<ScaleTap> rows_;
  std::vector<std::uint32_t> wideRows_;  // each source row, scaled across only
};

}  // namespace wh::sdl
