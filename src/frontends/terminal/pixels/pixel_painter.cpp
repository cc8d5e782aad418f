#include "frontends/terminal/pixels/pixel_painter.hpp"

#include <algorithm>
#include <cstring>
#include <vector>

#include "frontends/terminal/pixels/kitty_encoder.hpp"
#include "frontends/terminal/pixels/sixel_encoder.hpp"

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

// Each row's pixels that differ, from the first to the last.
std::vector<ChangedSpan> changedSpans(const Framebuffer& a, const Framebuffer& b) {
  std::vector<ChangedSpan> spans(kScreenHeight);
  for (int y = 0; y < kScreenHeight; ++y) {
    if (!rowChanged(a, b, y)) continue;
    ChangedSpan& span = spans[static_cast<std::size_t>(y)];
    span.from = 0;
    span.to = kScreenWidth;
    while (a.at(span.from, y) == b.at(span.from, y)) ++span.from;
    while (a.at(span.to - 1, y) == b.at(span.to - 1, y)) --span.to;
  }
  return spans;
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

// Each run of cell rows that changed as one block of whole cells, from the first cell column
// that changed in it to the last.
void PixelPainter::paintCellBlocks(const Framebuffer& picture, bool fresh, std::string& out) const {
  const PixelPlacement& p = placement_;
  std::vector<int> first(static_cast<std::size_t>(p.rows), kScreenWidth);  // changed columns
  std::vector<int> last(static_cast<std::size_t>(p.rows), -1);
  for (int y = 0; y < kScreenHeight; ++y) {
    int from = kScreenWidth, to = -1;
    for (int x = 0; x < kScreenWidth; ++x) {
      if (!fresh && picture.at(x, y) == shown_.at(x, y)) continue;
      from = std::min(from, x);
      to = x;
    }
    if (to < 0) continue;
    for (int r = y * p.scaleY / p.cellHeight; r <= ((y + 1) * p.scaleY - 1) / p.cellHeight; ++r) {
      first[static_cast<std::size_t>(r)] = std::min(first[static_cast<std::size_t>(r)], from);
      last[static_cast<std::size_t>(r)] = std::max(last[static_cast<std::size_t>(r)], to);
    }
  }
  for (int r = 0; r < p.rows;) {
    if (last[static_cast<std::size_t>(r)] < 0) { ++r; continue; }
    int end = r, from = kScreenWidth, to = -1;
    for (; end < p.rows && last[static_cast<std::size_t>(end)] >= 0; ++end) {
      from = std::min(from, first[static_cast<std::size_t>(end)]);
      to = std::max(to, last[static_cast<std::size_t>(end)]);
    }
    const int column = from * p.scaleX / p.cellWidth;
    const int columnEnd = ((to + 1) * p.scaleX + p.cellWidth - 1) / p.cellWidth;
    out += "\x1b[" + std::to_string(p.row + r + 1) + ';' + std::to_string(p.column + column + 1) + 'H';
    appendSixelStrip(picture, p, p.top + r * p.cellHeight, (end - r) * p.cellHeight,
                     column * p.cellWidth, (columnEnd - column) * p.cellWidth, out);
    r = end;
  }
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
  if (protocol_ == PixelProtocol::Kitty) {
    // Rows too varied for one edit each come in a new image, as after a clear.
    if (fresh || !appendKittyEdits(picture, placement_, changedSpans(picture, shown_), out)) {
      out += "\x1b[" + std::to_string(placement_.row + 1) + ';' +
             std::to_string(placement_.column + 1) + 'H';
      appendKittyImage(picture, placement_, out);
    }
  } else if (protocol_ == PixelProtocol::Sixel) {
    paintCellBlocks(picture, fresh, out);
  } else {
    std::vector<bool> drawn(static_cast<std::size_t>(sixelBands(placement_)), false);
    for (int y = 0; y < kScreenHeight; ++y) {
      if (!fresh && !rowChanged(picture, shown_, y)) continue;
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
