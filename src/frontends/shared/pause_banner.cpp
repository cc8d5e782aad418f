/*
 * Draws framed words straight into the picture it is given. Both public functions turn the text's
 * length into a top left pixel, for the middle or the bottom right corner, and hand over to
 * drawBand, which paints the box first and the glyphs on top. What lay under the box is lost.
 */
#include "frontends/shared/pause_banner.hpp"

#include "machine/glyphs.hpp"

namespace wh {
namespace {

constexpr int kMargin = 6;  // pixels of black around the text, inside the frame
constexpr int kCornerGap = 2;  // pixels between a corner note's frame and the screen's edge
constexpr std::uint8_t kBlack = 0;
constexpr std::uint8_t kGreen = 2;
constexpr std::uint8_t kWhite = 15;

// The text with its top left pixel at (left, top), framed.
void drawBand(Framebuffer& picture, std::string_view text, int left, int top) {
  const int width = static_cast<int>(text.size()) * kCellSize;
  const int x0 = left - kMargin;
  // The far edges are inclusive, hence the - 1. The frame takes the outermost of the 6 margin
  // pixels, which leaves 5 black ones around the text.
  const int x1 = left + width + kMargin - 1;
  const int y0 = top - kMargin;
  const int y1 = top + kCellSize + kMargin - 1;
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const bool edge = x == x0 || x == x1 || y == y0 || y == y1;
      picture.set(x, y, edge ? kGreen : kBlack);
    }
  }
  for (std::size_t i = 0; i < text.size(); ++i) {
    const Glyph& glyph = glyphFor(text[i]);
    const int cellX = left + static_cast<int>(i) * kCellSize;
    for (int row = 0; row < kCellSize; ++row) {
      for (int column = 0; column < kCellSize; ++column) {
        // The highest bit of a row's byte is its leftmost pixel.
        if (glyph[static_cast<std::size_t>(row)] & (0x80u >> column))
          picture.set(cellX + column, top + row, kWhite);
      }
    }
  }
}

}  // namespace

void drawPauseBanner(Framebuffer& picture) {
  constexpr std::string_view kText = "Paused";
  const int width = static_cast<int>(kText.size()) * kCellSize;
  drawBand(picture, kText, (kScreenWidth - width) / 2, (kScreenHeight - kCellSize) / 2);
}

void drawCornerNote(Framebuffer& picture, std::string_view text) {
  // Counting margin and gap on both sides keeps the longest note's frame at least kCornerGap from
  // the left edge.
  constexpr std::size_t kLongest = (kScreenWidth - 2 * (kMargin + kCornerGap)) / kCellSize;
  if (text.size() > kLongest) text = text.substr(0, kLongest);
  const int width = static_cast<int>(text.size()) * kCellSize;
  drawBand(picture, text, kScreenWidth - kCornerGap - kMargin - width,
           kScreenHeight - kCornerGap - kMargin - kCellSize);
}

}  // namespace wh
