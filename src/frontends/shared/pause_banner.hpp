#pragma once
// Words over a copy of the game's picture, in the text grid's own glyphs: white on a black
// band with a green frame, so that they read over the wireframes. Never into the game's own
// picture.
#include <string_view>

#include "machine/framebuffer.hpp"

namespace wh {

// "Paused" over the middle.
void drawPauseBanner(Framebuffer& picture);
// A short note in the bottom right corner, away from the victory picture and the status;
// cut to the width of the screen.
void drawCornerNote(Framebuffer& picture, std::string_view text);

}  // namespace wh
