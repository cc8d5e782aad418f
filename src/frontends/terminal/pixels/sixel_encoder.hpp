#pragma once
// The picture as sixel, the graphics of DEC's VT340 that xterm, mlterm, foot and others speak.
//
// In a terminal that lays a new image over those beneath (xterm), images are drawn with sixel
// scrolling off: from the screen's top-left corner, leaving the cursor where it is. Only the
// bands asked for are drawn (a band is six terminal pixel rows, counted from the top of the
// screen); everything else in the image is transparent, so that a frame sends only the
// pixels that changed. Elsewhere strips of whole cell rows go at the cursor. Colour registers take whole percentages: each
// palette colour becomes the nearest the protocol can say.
#include <string>
#include <vector>

#include "frontends/terminal/pixels/pixel_placement.hpp"
#include "machine/framebuffer.hpp"

namespace wh::terminal {

inline constexpr int kSixelBand = 6;

// Bands from the top of the screen down to the picture's last row.
int sixelBands(const PixelPlacement& placement);

// Appends one sixel image (DCS ... ST) that draws the bands of `picture`, placed as
// `placement`, for which `drawn` is true (drawn.size() == sixelBands(placement)). With
// `shown`, the picture the terminal shows now, only the pixels that differ from it are drawn
// in those bands: the others are already there. Nothing is appended when no band is drawn.
void appendSixel(const Framebuffer& picture, const PixelPlacement& placement,
                 const std::vector<bool>& drawn, std::string& out,
                 const Framebuffer* shown = nullptr);

// Appends one sixel image, for the cursor's place, of every pixel in the screen's pixel rows
// [top, top + height) and the picture's pixel columns [left, left + width) (from its left
// edge, cut at its right): a block of whole cells, for a terminal whose image takes the place
// of what the cells it covers showed (mlterm), so that a pixel left out would show the
// background there, not the picture beneath.
void appendSixelStrip(const Framebuffer& picture, const PixelPlacement& placement, int top,
                      int height, int left, int width, std::string& out);

}  // namespace wh::terminal
