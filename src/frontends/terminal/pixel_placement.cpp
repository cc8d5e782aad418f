/*
 * Tries block sizes from the largest down and returns the first that place() accepts. Only the
 * terminal's width bounds the search, so a size too tall is refused in place(), which checks cells
 * and image limit before it settles the position.
 */
#include "frontends/terminal/pixel_placement.hpp"

#include <algorithm>

namespace wh::terminal {

namespace {

// The picture of the given block size centred on whole cells, moved up and left by whole
// cells where the terminal's largest image would cut its far corner off.
std::optional<PixelPlacement> place(const PixelGeometry& g, int scaleX, int scaleY) {
  PixelPlacement p;
  p.scaleX = scaleX;
  p.scaleY = scaleY;
  // Rounded up, since a partly covered cell is taken whole.
  p.columns = (p.width() + g.cellWidth - 1) / g.cellWidth;
  p.rows = (p.height() + g.cellHeight - 1) / g.cellHeight;
  if (p.columns > g.columns || p.rows > g.rows) return std::nullopt;
  if (!g.fromTopLeft && ((g.maxWidth > 0 && p.width() > g.maxWidth) ||
                         (g.maxHeight > 0 && p.height() > g.maxHeight)))
    return std::nullopt;
  p.column = (g.columns - p.columns) / 2;
  p.row = (g.rows - p.rows) / 2;
  if (g.fromTopLeft) {
    if (g.maxWidth > 0)
      while (p.column > 0 && p.column * g.cellWidth + p.width() > g.maxWidth) --p.column;
    if (g.maxHeight > 0)
      while (p.row > 0 && p.row * g.cellHeight + p.height() > g.maxHeight) --p.row;
    // The moves stop at cell 0, so a picture that is itself larger than the limit is refused here.
    if ((g.maxWidth > 0 && p.column * g.cellWidth + p.width() > g.maxWidth) ||
        (g.maxHeight > 0 && p.row * g.cellHeight + p.height() > g.maxHeight))
      return std::nullopt;
  }
  p.left = p.column * g.cellWidth;
  p.top = p.row * g.cellHeight;
  return p;
}

}  // namespace

std::optional<PixelPlacement> placePixels(const PixelGeometry& g, bool squarePixels) {
  if (g.cellWidth <= 0 || g.cellHeight <= 0) return std::nullopt;
  // 160 columns of 10 pixels give 1600 / 320 = 5: k starts at 1 for 5x6 blocks, at 5 for square
  // ones.
  const int widest = g.columns * g.cellWidth / kScreenWidth;
  if (!squarePixels)
    for (int k = widest / 5; k >= 1; --k)
      if (auto p = place(g, 5 * k, 6 * k)) return p;
  for (int k = widest; k >= 1; --k)
    if (auto p = place(g, k, k)) return p;
  return std::nullopt;
}

}  // namespace wh::terminal
