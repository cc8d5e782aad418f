#pragma once
// The picture as sixel, the graphics of DEC's VT340 that xterm, mlterm, foot and others speak.
//
// Images are drawn with sixel scrolling off: from the screen's top-left corner, leaving the
// cursor where it is. Only the bands asked for are drawn (a band is six terminal pixel rows,
// counted from the top of the screen); everything else in the image is transparent, so that
// a frame sends only the bands that changed. Colour registers take whole percentages: each
// palette colour becomes the nearest the protocol can say.
#include <string>
#include <vector>

#include "frontends/terminal/pixel_placement.hpp"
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

}  // namespace wh::terminal
