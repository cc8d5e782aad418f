#pragma once
// "Paused" over the middle of a picture, in the text grid's own glyphs: white on a black band
// with a green frame, so that it reads over the wireframes.
#include "machine/framebuffer.hpp"

namespace wh {

void drawPauseBanner(Framebuffer& picture);

}  // namespace wh
