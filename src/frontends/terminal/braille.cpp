/*
 * Turns a picture into terminal cells of 2 by 4 Braille dots. layoutFor picks how many cells the
 * picture gets and centres them, resize works out once which pixels each dot covers, and encode
 * uses those spans for each picture, giving a cell its dots and one colour. appendGlyph writes a
 * cell's dots as UTF-8. After a change of size, resize must run before encode, as the spans belong
 * to the cell counts.
 */
#include "frontends/terminal/braille.hpp"

#include <algorithm>
#include <array>

namespace wh::terminal {

PictureLayout layoutFor(int terminalColumns, int terminalRows) {
  PictureLayout layout;
  const int width = std::max(terminalColumns, 1);
  const int height = std::max(terminalRows, 1);
  if (width >= kFullColumns && height >= kFullRows) {
    layout.rows = height >= kTallRows ? kTallRows : kFullRows;
  } else {
    // Scale the whole 160x50 down by one factor, so the picture keeps its shape.
    const double factor = std::min(static_cast<double>(width) / kFullColumns,
                                   static_cast<double>(height) / kFullRows);
    // A 100x25 terminal gives the factor 0.5, so 80x25 cells with 10 columns free on the left. The
    // lower bound of 1 keeps a tiny terminal from getting an empty picture.
    layout.columns = std::clamp(static_cast<int>(kFullColumns * factor), 1, width);
    layout.rows = std::clamp(static_cast<int>(kFullRows * factor), 1, height);
  }
  layout.left = (width - layout.columns) / 2;
  layout.top = (height - layout.rows) / 2;
  return layout;
}

std::uint8_t brailleBit(int dx, int dy) {
  // Indexed by column, then by row from the top; the bottom row's 0x40 and 0x80 break the sequence
  // because Unicode numbers those two dots last.
  static constexpr std::array<std::array<std::uint8_t, 4>, 2> kBits = {{
      {0x01, 0x02, 0x04, 0x40},
      {0x08, 0x10, 0x20, 0x80},
  }};
  return kBits[dx][dy];
}

void appendGlyph(std::uint8_t dots, std::string& out) {
  if (dots == 0) {
    out.push_back(' ');
    return;
  }
  // All eight dots, 0xFF, give U+28FF: E2 A3 BF.
  const unsigned code = 0x2800u + dots;  // three UTF-8 bytes: E2 A0..A3 80..BF
  out.push_back(static_cast<char>(0xE0 | (code >> 12)));
  out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
  out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
}

BrailleEncoder::BrailleEncoder(int columns, int rows) { resize(columns, rows); }

void BrailleEncoder::resize(int columns, int rows) {
  columns_ = std::max(columns, 1);
  rows_ = std::max(rows, 1);
  dotColumns_ = spans(columns_ * 2, kScreenWidth);
  dotRows_ = spans(rows_ * 4, kScreenHeight);
}

// Dot d covers the pixels from floor(d * pixels / dots) up to the next dot's first pixel,
// and at least one: fewer dots than pixels share the pixels out without a gap or an overlap;
// more dots than pixels repeat a pixel.
std::vector<BrailleEncoder::Span> BrailleEncoder::spans(int dots, int pixels) {
  std::vector<Span> result(static_cast<std::size_t>(dots));
  auto first = [&](int d) {
    // 100 dots over 320 pixels start at 0, 3, 6, 9, 12, 16 and so on: mostly 3 pixels wide, each
    // fifth one 4.
    return static_cast<int>(static_cast<long long>(d) * pixels / dots);
  };
  for (int d = 0; d < dots; ++d) {
    const int start = first(d);
    result[static_cast<std::size_t>(d)] = {start, std::max(start + 1, first(d + 1))};
  }
  return result;
}

void BrailleEncoder::encode(const Framebuffer& picture, std::vector<BrailleCell>& cells) const {
  cells.assign(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), {});
  for (int cy = 0; cy < rows_; ++cy) {
    for (int cx = 0; cx < columns_; ++cx) {
      std::array<int, 16> counts{};
      std::uint8_t dots = 0;
      for (int dy = 0; dy < 4; ++dy) {
        const Span rowSpan = dotRows_[cy * 4 + dy];
        for (int dx = 0; dx < 2; ++dx) {
          const Span columnSpan = dotColumns_[cx * 2 + dx];
          bool lit = false;
          for (int y = rowSpan.first; y < rowSpan.end; ++y) {
            const std::uint8_t* row = &picture.pixels[static_cast<std::size_t>(y) * kScreenWidth];
            for (int x = columnSpan.first; x < columnSpan.end; ++x) {
              const std::uint8_t colour = row[x] & 0x0F;
              if (colour != 0) {
                lit = true;
                ++counts[colour];
              }
            }
          }
          if (lit) dots |= brailleBit(dx, dy);
        }
      }
      BrailleCell& cell = cells[cy * columns_ + cx];
      cell.dots = dots;
      if (dots != 0) {
        int best = 1;
        // Starting from 1 leaves black out, and >= gives a tie to the higher number: five pixels
        // each of 2 and 10 make the cell 10.
        for (int c = 2; c < 16; ++c)
          if (counts[c] >= counts[best]) best = c;
        cell.colour = static_cast<std::uint8_t>(best);
      }
    }
  }
}

}  // namespace wh::terminal
