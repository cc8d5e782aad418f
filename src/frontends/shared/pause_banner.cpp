#include "frontends/shared/pause_banner.hpp"

#include <string_view>

#include "machine/glyphs.hpp"

namespace wh {
namespace {

constexpr std::string_view kText = "Paused";
constexpr int kMargin = 6;  // pixels of black around the text, inside the frame
constexpr std::uint8_t kBlack = 0;
constexpr std::uint8_t kGreen = 2;
constexpr std::uint8_t kWhite = 15;

}  // namespace

void drawPauseBanner(Framebuffer& picture) {
  const int width = static_cast<int>(kText.size()) * kCellSize;
  const int left = (kScreenWidth - width) / 2;
  const int top = (kScreenHeight - kCellSize) / 2;
  const int x0 = left - kMargin;
  const int x1 = left + width + kMargin - 1;
  const int y0 = top - kMargin;
  const int y1 = top + kCellSize + kMargin - 1;
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const bool edge = x == x0 || x == x1 || y == y0 || y == y1;
      picture.set(x, y, edge ? kGreen : kBlack);
    }
  }
  for (std::size_t i = 0; i < kText.size(); ++i) {
    const Glyph& glyph = glyphFor(kText[i]);
    const int cellX = left + static_cast<int>(i) * kCellSize;
    for (int row = 0; row < kCellSize; ++row) {
      for (int column = 0; column < kCellSize; ++column) {
        if (glyph[static_cast<std::size_t>(row)] & (0x80u >> column))
          picture.set(cellX + column, top + row, kWhite);
      }
    }
  }
}

}  // namespace wh
