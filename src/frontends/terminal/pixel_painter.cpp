#include "frontends/terminal/pixel_painter.hpp"

#include <algorithm>
#include <cstring>
#include <vector>

#include "frontends/terminal/kitty_encoder.hpp"
#include "frontends/terminal/sixel_encoder.hpp"

namespace wh::terminal {

namespace {

// Sixel scrolling off (DECSDM): images from the top-left, the cursor left alone; or on:
// images at the cursor. Its old value is saved, and put back where the terminal can (XTSAVE,
// XTRESTORE).
constexpr char kSixelFromTopLeft[] = "\x1b[?80s\x1b[?80h";
constexpr char kSixelAtCursor[] = "\x1b[?80s\x1b[?80l";
constexpr char kSixelLeave[] = "\x1b[?80l\x1b[?80r";  // scrolling on where XTRESTORE is not known
constexpr char kClear[] = "\x1b[0;40m\x1b[2J";

bool rowChanged(const Framebuffer& a, const Framebuffer& b, int y) {
  const std::size_t at = static_cast<std::size_t>(y) * kScreenWidth;
  return std::memcmp(&a.pixels[at], &b.pixels[at], kScreenWidth) != 0;
}

}  // namespace

std::string PixelPainter::enterModes() const {
  switch (protocol_) {
    case PixelProtocol::Sixel: return kSixelAtCursor;
    case PixelProtocol::SixelLayered: return kSixelFromTopLeft;
    case PixelProtocol::Kitty: break;
  }
  return "";
}

std::string PixelPainter::leaveModes() const {
  return protocol_ == PixelProtocol::Kitty ? kKittyDelete : kSixelLeave;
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
  std::vector<bool> changed(kScreenHeight, fresh);
  if (!fresh)
    for (int y = 0; y < kScreenHeight; ++y) changed[y] = rowChanged(picture, shown_, y);
  if (protocol_ == PixelProtocol::Kitty) {
    // Rows too varied for one edit each come in a new image, as after a clear.
    if (fresh || !appendKittyEdits(picture, placement_, changed, out)) {
      out += "\x1b[" + std::to_string(placement_.row + 1) + ';' +
             std::to_string(placement_.column + 1) + 'H';
      appendKittyImage(picture, placement_, out);
    }
  } else if (protocol_ == PixelProtocol::Sixel) {
    // The runs of cell rows that changed, each a strip from the picture's left edge.
    const int cell = placement_.cellHeight;
    std::vector<bool> rows(static_cast<std::size_t>(placement_.rows), false);
    for (int y = 0; y < kScreenHeight; ++y)
      if (changed[y])
        for (int r = y * placement_.scaleY / cell; r <= ((y + 1) * placement_.scaleY - 1) / cell; ++r)
          rows[static_cast<std::size_t>(r)] = true;
    for (int r = 0; r < placement_.rows;) {
      if (!rows[static_cast<std::size_t>(r)]) { ++r; continue; }
      int end = r + 1;
      while (end < placement_.rows && rows[static_cast<std::size_t>(end)]) ++end;
      out += "\x1b[" + std::to_string(placement_.row + r + 1) + ';' +
             std::to_string(placement_.column + 1) + 'H';
      appendSixelStrip(picture, placement_, placement_.top + r * cell, (end - r) * cell, out);
      r = end;
    }
  } else {
    std::vector<bool> drawn(static_cast<std::size_t>(sixelBands(placement_)), false);
    for (int y = 0; y < kScreenHeight; ++y) {
      if (!changed[y]) continue;
      const int first = (placement_.top + y * placement_.scaleY) / kSixelBand;
      const int last = (placement_.top + (y + 1) * placement_.scaleY - 1) / kSixelBand;
      std::fill(drawn.begin() + first, drawn.begin() + last + 1, true);
    }
    out += "\x1b[H";  // the top-left, also for a terminal that puts images at the cursor
    appendSixel(picture, placement_, drawn, out, fresh ? nullptr : &shown_);
  }
  shown_ = picture;
}

}  // namespace wh::terminal
