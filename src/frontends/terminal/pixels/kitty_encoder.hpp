#pragma once
// The picture in the kitty graphics protocol (kitty, WezTerm, Ghostty): a PNG in the
// picture's own palette, each pixel a block of terminal pixels, sent in base64 chunks. The game keeps one image there, drawn whole once and
// then edited in place, so nothing piles up in the terminal.
#include <string>
#include <vector>

#include "frontends/terminal/pixels/pixel_placement.hpp"
#include "machine/framebuffer.hpp"

namespace wh::terminal {

inline constexpr int kKittyImageId = 1;

// Appends the commands that replace the game's image with `picture`, scaled as `placement`
// says and shown from the cursor's cell with the cursor left where it is. Responses off.
void appendKittyImage(const Framebuffer& picture, const PixelPlacement& placement,
                      std::string& out);

// The pixels of a picture row that changed: columns [from, to), none when from == to.
struct ChangedSpan {
  int from = 0, to = 0;
  bool empty() const { return from >= to; }
};

// Appends the commands that redraw what changed of `picture` (`changed`, one span a picture
// row) in the game's image, its first and only frame edited in place: rectangles of the
// picture, each as a PNG. Each edit is a single escape sequence: kitty 0.26 takes the later
// chunks of a chunked edit for a new image, the strip alone, which it then stretches over the
// whole picture. So the rectangles are cut until each one's PNG fits one chunk; false, with
// nothing appended, when a single row's does not.
bool appendKittyEdits(const Framebuffer& picture, const PixelPlacement& placement,
                      const std::vector<ChangedSpan>& changed, std::string& out);

// Deletes the game's image (and so its placement) from the terminal.
inline constexpr char kKittyDelete[] = "\x1b_Ga=d,d=I,i=1,q=2\x1b\\";

// Base64 with padding, as the protocol's payloads are.
void appendBase64(const unsigned char* data, std::size_t size, std::string& out);

}  // namespace wh::terminal
