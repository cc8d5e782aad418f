#pragma once
// Brings a terminal that shows true pixels from the picture it shows to a new one: for sixel
// in xterm the pixels that changed, in the bands they are in; for sixel elsewhere the cell
// rows that changed, whole; for kitty the rows that changed, redrawn in the image in place.
#include <string>

#include "frontends/terminal/pixels/pixel_placement.hpp"
#include "machine/framebuffer.hpp"

namespace wh::terminal {

enum class PixelProtocol {
  Sixel,         // each image takes the place of what its cells showed (mlterm, most others)
  SixelLayered,  // each image lies over those beneath, its transparent pixels showing them (xterm)
  Kitty,
};

class PixelPainter {
 public:
  explicit PixelPainter(PixelProtocol protocol) : protocol_(protocol) {}

  PixelProtocol protocol() const { return protocol_; }
  // The terminal's own modes for the picture: sent on taking it, and on giving it back.
  std::string enterModes() const;
  std::string leaveModes() const;
  // Takes the picture away where clearing the screen does not (kitty's image).
  std::string eraseModes() const;

  // Where the picture goes; the next paint clears the screen and draws it whole.
  void place(const PixelPlacement& placement);
  // What the terminal shows is unknown (resize, resume): the next paint starts clean.
  void invalidate() { known_ = false; }

  // Appends to `out` the bytes that turn the last painted picture into `picture`.
  void paint(const Framebuffer& picture, std::string& out);

 private:
  void paintCellBlocks(const Framebuffer& picture, bool fresh, std::string& out) const;

  PixelProtocol protocol_;
  PixelPlacement placement_;
  Framebuffer shown_{};
  bool known_ = false;
};

}  // namespace wh::terminal
