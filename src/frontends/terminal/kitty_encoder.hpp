#pragma once
// The picture in the kitty graphics protocol (kitty, WezTerm, Ghostty): a PNG in the
// picture's own palette, each pixel a block of terminal pixels, sent in base64 chunks. Every picture replaces the one image the game keeps there, so nothing piles
// up in the terminal.
#include <string>

#include "frontends/terminal/pixel_placement.hpp"
#include "machine/framebuffer.hpp"

namespace wh::terminal {

inline constexpr int kKittyImageId = 1;

// Appends the commands that replace the game's image with `picture`, scaled as `placement`
// says and shown from the cursor's cell with the cursor left where it is. Responses off.
void appendKittyImage(const Framebuffer& picture, const PixelPlacement& placement,
                      std::string& out);

// Appends the command that redraws rows [first, end) of the game's image (its first and only
// frame, edited in place) from those of `picture`.
void appendKittyRows(const Framebuffer& picture, const PixelPlacement& placement, int first,
                     int end, std::string& out);

// Deletes the game's image (and so its placement) from the terminal.
inline constexpr char kKittyDelete[] = "\x1b_Ga=d,d=I,i=1,q=2\x1b\\";

// Base64 with padding, as the protocol's payloads are.
void appendBase64(const unsigned char* data, std::size_t size, std::string& out);

}  // namespace wh::terminal
