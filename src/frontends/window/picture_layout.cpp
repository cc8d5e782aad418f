#include "frontends/window/picture_layout.hpp"

#include <algorithm>

#include "machine/framebuffer.hpp"

namespace wh::sdl {
namespace {

// Height of 4:3 at square pixels: 200 rows shown as 240.
constexpr int kShapedHeight = kScreenWidth * 3 / 4;
// Room left for the window manager's title bar and frame when the size is chosen for the user.
constexpr int kDecorationRoom = 64;

PixelRect centred(PixelSize drawable, int w, int h) {
  return {(drawable.w - w) / 2, (drawable.h - h) / 2, w, h};
}

}  // namespace

PixelRect fitPicture(PixelSize drawable, bool squarePixels) {
  if (drawable.w <= 0 || drawable.h <= 0) return {};
  if (squarePixels) {
    const int factor = std::min(drawable.w / kScreenWidth, drawable.h / kScreenHeight);
    if (factor >= 1) return centred(drawable, kScreenWidth * factor, kScreenHeight * factor);
    // Smaller than the picture itself: shrink, keeping the shape.
    if (drawable.w * kScreenHeight <= drawable.h * kScreenWidth) {
      return centred(drawable, drawable.w, std::max(1, drawable.w * kScreenHeight / kScreenWidth));
    }
    return centred(drawable, std::max(1, drawable.h * kScreenWidth / kScreenHeight), drawable.h);
  }
  // 4:3, as large as fits, rounded to the nearest whole pixel.
  if (drawable.w * 3 <= drawable.h * 4) {
    return centred(drawable, drawable.w, std::max(1, (drawable.w * 3 + 2) / 4));
  }
  return centred(drawable, std::min(drawable.w, (drawable.h * 4 + 1) / 3), drawable.h);
}

std::optional<NotePlace> placeNoteInBars(PixelSize drawable, PixelRect picture, int characters) {
  constexpr int kCell = 8;
  constexpr int kMargin = 4;  // pixels between the note and the bar's edges, at scale 1
  if (characters < 1 || picture.w < 1 || picture.h < 1) return std::nullopt;
  const int most = std::max(1, picture.w / kScreenWidth);
  // A bar of `w` x `h` to the left of and above its bottom right corner (right, bottom).
  const auto inBar = [&](int w, int h, int right, int bottom) -> std::optional<NotePlace> {
    for (int scale = most; scale >= 1; --scale) {
      const int textW = characters * kCell * scale, textH = kCell * scale, margin = kMargin * scale;
      if (textW + 2 * margin <= w && textH + 2 * margin <= h)
        return NotePlace{right - margin - textW, bottom - margin - textH, scale};
    }
    return std::nullopt;
  };
  const int rightBar = drawable.w - (picture.x + picture.w);
  const int bottomBar = drawable.h - (picture.y + picture.h);
  if (auto place = inBar(rightBar, drawable.h, drawable.w, drawable.h)) return place;
  return inBar(drawable.w, bottomBar, drawable.w, drawable.h);
}

PixelSize startingWindowSize(int scale, bool squarePixels, PixelSize usableDesktop) {
  const int unitW = kScreenWidth;
  const int unitH = squarePixels ? kScreenHeight : kShapedHeight;
  if (scale < 1) {
    const int fitW = usableDesktop.w / unitW;
    const int fitH = (usableDesktop.h - kDecorationRoom) / unitH;
    scale = std::max(1, std::min(fitW, fitH));
  }
  return {unitW * scale, unitH * scale};
}

int fittingScale(int scale, bool squarePixels, PixelSize usableDesktop) {
  if (scale < 1) return scale;
  const int largest = startingWindowSize(0, squarePixels, usableDesktop).w / kScreenWidth;
  return std::min(scale, largest);
}

PixelSize minimumWindowSize(bool squarePixels) {
  return {kScreenWidth, squarePixels ? kScreenHeight : kShapedHeight};
}

}  // namespace wh::sdl
