#include "frontends/terminal/pixel_painter.hpp"

#include <algorithm>
#include <cstring>
#include <vector>

#include "frontends/terminal/kitty_encoder.hpp"
#include "frontends/terminal/sixel_encoder.hpp"

namespace wh::terminal {

namespace {

// Sixel scrolling off (DECSDM): images from the top-left, the cursor left alone. Its old
// value is saved, and put back where the terminal can (XTSAVE, XTRESTORE).
constexpr char kSixelEnter[] = "\x1b[?80s\x1b[?80h";
constexpr char kSixelLeave[] = "\x1b[?80l\x1b[?80r";
constexpr char kClear[] = "\x1b[0;40m\x1b[2J";

bool rowChanged(const Framebuffer& a, const Framebuffer& b, int y) {
  const std::size_t at = static_cast<std::size_t>(y) * kScreenWidth;
  return std::memcmp(&a.pixels[at], &b.pixels[at], kScreenWidth) != 0;
}

}  // namespace

std::string PixelPainter::enterModes() const {
  return protocol_ == PixelProtocol::Sixel ? kSixelEnter : "";
}

std::string PixelPainter::leaveModes() const {
  return protocol_ == PixelProtocol::Sixel ? kSixelLeave : kKittyDelete;
}

std::string PixelPainter::eraseModes() const {
  return protocol_ == PixelProtocol::Kitty ? kKittyDelete : "";
}

void PixelPainter::place(const PixelPlacement& placement) {
  placement_ = placement;
  known_ = false;
}

void PixelPainter::paint(const Framebuffer& picture, std::string& out) {
  const bool fresh = !known_;
  if (fresh) {
    if (protocol_ == PixelProtocol::Kitty) out += kKittyDelete;
    out += kClear;
    known_ = true;
  } else if (picture == shown_) {
    return;
  }
  if (protocol_ == PixelProtocol::Kitty && fresh) {
    out += "\x1b[" + std::to_string(placement_.row + 1) + ';' +
           std::to_string(placement_.column + 1) + 'H';
    appendKittyImage(picture, placement_, out);
  } else if (protocol_ == PixelProtocol::Kitty) {
    int first = 0, last = kScreenHeight - 1;
    while (!rowChanged(picture, shown_, first)) ++first;  // some row did change
    while (!rowChanged(picture, shown_, last)) --last;
    appendKittyRows(picture, placement_, first, last + 1, out);
  } else {
    std::vector<bool> drawn(static_cast<std::size_t>(sixelBands(placement_)), fresh);
    if (!fresh) {
      for (int y = 0; y < kScreenHeight; ++y) {
        if (!rowChanged(picture, shown_, y)) continue;
        const int first = (placement_.top + y * placement_.scaleY) / kSixelBand;
        const int last = (placement_.top + (y + 1) * placement_.scaleY - 1) / kSixelBand;
        std::fill(drawn.begin() + first, drawn.begin() + last + 1, true);
      }
    }
    // With bands above the picture never drawn, the image starts at the top-left anyway.
    if (fresh) std::fill(drawn.begin(), drawn.begin() + placement_.top / kSixelBand, false);
    out += "\x1b[H";  // the top-left, also for a terminal that puts images at the cursor
    appendSixel(picture, placement_, drawn, out, fresh ? nullptr : &shown_);
  }
  shown_ = picture;
}

}  // namespace wh::terminal
