/*
 * Scales palette pixels to true colour through one table of taps per axis. resize builds the
 * tables and the buffer of widened rows; until it has run with a real size, nothing is drawn.
 * drawRows then works in two passes, first widening the source rows it needs, then copying or
 * blending them into output rows. outputRowsOf tells which output rows a changed band of the
 * picture touches, so that only those need drawing.
 */
#include "frontends/window/picture_scaler.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace wh::sdl {
namespace {

std::uint32_t blend(std::uint32_t a, std::uint32_t b, std::uint32_t weight) {
  const std::uint32_t keep = 256 - weight;
  // Red and blue share one multiplication: the two weights add up to 256, so blue reaches at most
  // 255 * 256 = 65280 and cannot spill into red, and red still fits in 32 bits.
  const std::uint32_t redBlue = ((a & 0xff00ffu) * keep + (b & 0xff00ffu) * weight) >> 8;
  const std::uint32_t green = ((a & 0x00ff00u) * keep + (b & 0x00ff00u) * weight) >> 8;
  return 0xff000000u | (redBlue & 0xff00ffu) | (green & 0x00ff00u);
}

}  // namespace

std::uint32_t paletteArgb(std::uint8_t index) { return 0xff000000u | kPalette[index & 15]; }

std::vector<ScaleTap> sharpBilinearTaps(int sourceSize, int outputSize) {
  std::vector<ScaleTap> taps(static_cast<std::size_t>(std::max(0, outputSize)));
  if (sourceSize <= 0 || outputSize <= 0) return taps;
  // Enlarging by the next whole factor and then shrinking a little keeps the soft edge
  // between two blocks under one output pixel wide.
  const int factor = std::max(1, (outputSize + sourceSize - 1) / sourceSize);
  // For 200 rows shown on 500, the factor is 3, the enlarged size 600 and the step 1.2. Output row
  // 0 lies at 0.1, between enlarged rows 0 and 1, both source row 0, so it is solid. Output row 2
  // lies at 2.5, between enlarged rows 2 and 3, so it is an even blend (weight 128) of source rows
  // 0 and 1.
  const int enlarged = sourceSize * factor;
  const double step = static_cast<double>(enlarged) / outputSize;
  for (int d = 0; d < outputSize; ++d) {
    // The centre of output pixel d, in pixels of the enlarged picture.
    const double u = std::clamp((d + 0.5) * step - 0.5, 0.0, enlarged - 1.0);
    const int near = static_cast<int>(std::floor(u));
    const int far = std::min(near + 1, enlarged - 1);
    const int weight = static_cast<int>(std::lround((u - near) * 256.0));
    ScaleTap& tap = taps[static_cast<std::size_t>(d)];
    tap.first = static_cast<std::uint16_t>(near / factor);
    tap.second = static_cast<std::uint16_t>(far / factor);
    if (tap.first == tap.second || weight == 0) {
      tap.second = tap.first;
    } else if (weight >= 256) {
      // A fraction just under 1 rounds to 256, which means the second pixel alone; the weight
      // stays 0, so drawing takes the plain path.
      tap.first = tap.second;
    } else {
      tap.weight = static_cast<std::uint16_t>(weight);
    }
  }
  return taps;
}

void PictureScaler::resize(int width, int height) {
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  columns_ = sharpBilinearTaps(kScreenWidth, width);
  rows_ = sharpBilinearTaps(kScreenHeight, height);
  wideRows_.assign(static_cast<std::size_t>(kScreenHeight) * static_cast<std::size_t>(width), 0);
}

PictureScaler::RowSpan PictureScaler::outputRowsOf(int first, int last) const {
  RowSpan span;
  span.first = height_;
  for (int y = 0; y < height_; ++y) {
    const ScaleTap& tap = rows_[static_cast<std::size_t>(y)];
    // A blended row counts for both of its source rows, since a change in either alters it.
    if (tap.second < first || tap.first > last) continue;
    span.first = std::min(span.first, y);
    span.last = y;
  }
  // No row matched: an empty span then equals a default RowSpan.
  if (span.last < 0) span.first = 0;
  return span;
}

void PictureScaler::drawRows(const Framebuffer& picture, int first, int last,
                             std::uint32_t* pixels, int pitchBytes) {
  first = std::max(first, 0);
  last = std::min(last, height_ - 1);
  if (width_ <= 0 || first > last) return;
  const auto w = static_cast<std::size_t>(width_);
  // Across first: every source row these output rows need, once.
  const int sourceFirst = rows_[static_cast<std::size_t>(first)].first;
  const int sourceLast = rows_[static_cast<std::size_t>(last)].second;
  // Taps never step backwards along an axis, so the first output row's `first` and the last one's
  // `second` bound all the rows between.
  for (int y = sourceFirst; y <= sourceLast; ++y) {
    const std::uint8_t* source = &picture.pixels[static_cast<std::size_t>(y) * kScreenWidth];
    std::uint32_t* wide = &wideRows_[static_cast<std::size_t>(y) * w];
    for (std::size_t x = 0; x < w; ++x) {
      const ScaleTap& tap = columns_[x];
      const std::uint32_t near = paletteArgb(source[tap.first]);
      wide[x] = tap.weight == 0 ? near : blend(near, paletteArgb(source[tap.second]), tap.weight);
    }
  }
  // Then down: a copy of one wide row, or where two meet a blend of both.
  auto* out = reinterpret_cast<std::uint8_t*>(pixels);
  for (int y = first; y <= last; ++y) {
    // The pitch is in bytes and may exceed the row's own width, so the step is taken on a byte
    // pointer.
    auto* row =
        reinterpret_cast<std::uint32_t*>(out + static_cast<std::ptrdiff_t>(y - first) * pitchBytes);
    const ScaleTap& tap = rows_[static_cast<std::size_t>(y)];
    const std::uint32_t* near = &wideRows_[tap.first * w];
    if (tap.weight == 0) {
      std::memcpy(row, near, w * sizeof(std::uint32_t));
      continue;
    }
    const std::uint32_t* far = &wideRows_[tap.second * w];
    for (std::size_t x = 0; x < w; ++x) row[x] = blend(near[x], far[x], tap.weight);
  }
}

}  // namespace wh::sdl
