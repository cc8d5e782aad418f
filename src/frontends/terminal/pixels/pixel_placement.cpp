#include "frontends/terminal/pixels/pixel_placement.hpp"

#include <algorithm>
#include <cstdint>

namespace wh::terminal {

namespace {

// The geometry as far as a picture can use it: cells no larger than an area of
// kMaxTerminalPixels a side allows, limits no larger than that area. Every product of the
// result fits an int.
PixelGeometry bounded(PixelGeometry g) {
  g.columns = std::clamp(g.columns, 0, kMaxTerminalPixels);
  g.rows = std::clamp(g.rows, 0, kMaxTerminalPixels);
  if (g.columns > 0) g.cellWidth = std::clamp(g.cellWidth, 0, kMaxTerminalPixels / g.columns);
  if (g.rows > 0) g.cellHeight = std::clamp(g.cellHeight, 0, kMaxTerminalPixels / g.rows);
  g.maxWidth = std::clamp(g.maxWidth, 0, kMaxTerminalPixels);
  g.maxHeight = std::clamp(g.maxHeight, 0, kMaxTerminalPixels);
  return g;
}

// The furthest cell from the screen's edge, no further than `wanted`, at which a picture
// `length` long ends within `limit` (0: no limit); -1 where it cannot.
int withinLimit(int wanted, int cell, int length, int limit) {
  if (limit <= 0) return wanted;
  if (length > limit) return -1;
  return std::min(wanted, (limit - length) / cell);
}

// The picture of the given block size centred on whole cells, moved up and left by whole
// cells where the terminal's largest image would cut its far corner off.
std::optional<PixelPlacement> place(const PixelGeometry& g, int scaleX, int scaleY) {
  PixelPlacement p;
  p.scaleX = scaleX;
  p.scaleY = scaleY;
  p.cellWidth = g.cellWidth;
  p.cellHeight = g.cellHeight;
  p.columns = (p.width() + g.cellWidth - 1) / g.cellWidth;
  p.rows = (p.height() + g.cellHeight - 1) / g.cellHeight;
  if (p.columns > g.columns || p.rows > g.rows) return std::nullopt;
  if (!g.fromTopLeft && ((g.maxWidth > 0 && p.width() > g.maxWidth) ||
                         (g.maxHeight > 0 && p.height() > g.maxHeight)))
    return std::nullopt;
  p.column = (g.columns - p.columns) / 2;
  p.row = (g.rows - p.rows) / 2;
  if (g.fromTopLeft) {
    p.column = withinLimit(p.column, g.cellWidth, p.width(), g.maxWidth);
    p.row = withinLimit(p.row, g.cellHeight, p.height(), g.maxHeight);
    if (p.column < 0 || p.row < 0) return std::nullopt;
  }
  p.left = p.column * g.cellWidth;
  p.top = p.row * g.cellHeight;
  return p;
}

}  // namespace

std::optional<PixelPlacement> placePixels(const PixelGeometry& reported, bool squarePixels) {
  const PixelGeometry g = bounded(reported);
  if (g.cellWidth <= 0 || g.cellHeight <= 0) return std::nullopt;
  const int widest = std::min(kMaxPixelScale, g.columns * g.cellWidth / kScreenWidth);
  if (!squarePixels)
    for (int k = widest / 5; k >= 1; --k)
      if (6 * k <= kMaxPixelScale)
        if (auto p = place(g, 5 * k, 6 * k)) return p;
  for (int k = widest; k >= 1; --k)
    if (auto p = place(g, k, k)) return p;
  return std::nullopt;
}

}  // namespace wh::terminal
