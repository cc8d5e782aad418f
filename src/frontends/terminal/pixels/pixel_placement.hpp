#pragma once
// Where a picture of true pixels stands in a terminal that shows them: each of the 320x200
// pixels drawn as a block of scaleX x scaleY terminal pixels, the picture on whole cells and
// centred. Pure, so that it can be checked without a terminal.
#include <optional>

#include "machine/framebuffer.hpp"

namespace wh::terminal {

struct PixelPlacement {
  int scaleX = 1, scaleY = 1;   // terminal pixels a picture pixel
  int column = 0, row = 0;      // the picture's top-left cell, 0-based
  int left = 0, top = 0;        // the same corner in terminal pixels
  int columns = 0, rows = 0;    // cells the picture covers
  int cellWidth = 1, cellHeight = 1;  // one cell in terminal pixels
  int width() const { return kScreenWidth * scaleX; }
  int height() const { return kScreenHeight * scaleY; }
  bool operator==(const PixelPlacement&) const = default;
};

struct PixelGeometry {
  int columns = 80, rows = 24;            // the terminal in cells
  int cellWidth = 0, cellHeight = 0;      // one cell in pixels
  int maxWidth = 0, maxHeight = 0;        // the largest image the terminal takes; 0: no limit
  bool fromTopLeft = false;  // the limit bounds the image's far corner, measured from the
                             // screen's top-left (sixel drawn from there), not its size
};

// A terminal's reports are taken only as far as a picture can use them, so that no lie about
// its size makes a picture's work large: a picture pixel is drawn as at most kMaxPixelScale
// terminal pixels a side (2560x1600 for the whole picture), and the terminal's text area at
// most kMaxTerminalPixels a side (its cells made smaller to fit).
inline constexpr int kMaxPixelScale = 8;
inline constexpr int kMaxTerminalPixels = 8192;

// The largest picture that fits: 5k x 6k blocks (the 4:3 shape of a monitor) where one fits,
// else k x k (always k x k with `squarePixels`). Nothing when not even 320x200 fits.
std::optional<PixelPlacement> placePixels(const PixelGeometry& reported, bool squarePixels);

}  // namespace wh::terminal
