// The text grid: the cursor, characters in 8x8 cells, wrapping, scrolling and numbers.
#include <algorithm>
#include <array>
#include <string_view>

#include "machine/glyphs.hpp"
#include "machine/number_format.hpp"
#include "machine/services.hpp"

namespace wh {
namespace {

// Rows 1..24 scroll; row 25 stands apart, as on the classic text screen.
constexpr int kScrollRows = 24;

// A glyph row (leftmost pixel in the top bit) as eight bytes, 0xff where the pixel is lit.
constexpr std::array<std::array<std::uint8_t, kCellSize>, 256> kLitBytes = [] {
  std::array<std::array<std::uint8_t, kCellSize>, 256> table{};
  for (unsigned bits = 0; bits < 256; ++bits)
    for (int x = 0; x < kCellSize; ++x) table[bits][x] = (bits & (0x80u >> x)) != 0 ? 0xff : 0;
  return table;
}();

}  // namespace

void Services::drawCell(int row, int column, char c) {
  const Glyph& glyph = glyphFor(c);
  const auto ink = static_cast<std::uint8_t>(foreground_);
  const int left = (column - 1) * kCellSize, top = (row - 1) * kCellSize;
  std::uint8_t* line = picture_.pixels.data() + top * kScreenWidth + left;
  for (int y = 0; y < kCellSize; ++y, line += kScreenWidth) {
    const auto& lit = kLitBytes[glyph[y]];
    for (int x = 0; x < kCellSize; ++x) line[x] = lit[x] & ink;
  }
}

void Services::invertCell(TextCursor cell) {
  if (cell.row < 1 || cell.row > kTextRows || cell.column < 1 || cell.column > kTextColumns) return;
  const int left = (cell.column - 1) * kCellSize, top = (cell.row - 1) * kCellSize;
  Framebuffer& picture = picture_;
  for (int y = top; y < top + kCellSize; ++y)
    for (int x = left; x < left + kCellSize; ++x) picture.set(x, y, static_cast<std::uint8_t>(15 - picture.at(x, y)));
}

void Services::moveCursor(int row) {
  if (row < 1 || row > kTextRows) fault(5, "moveCursor");
  cursor_.row = row;
}

bool Services::advanceRow() {
  cursor_.column = 1;
  if (cursor_.row < kScrollRows) {
    ++cursor_.row;
    return false;
  }
  // Below row 24: the rows 1-24 move up one text row and row 24 starts blank.
  auto& pixels = picture_.pixels;
  const auto textRow = static_cast<std::ptrdiff_t>(kCellSize * kScreenWidth);
  const auto scrolled = pixels.begin() + kScrollRows * textRow;
  std::copy(pixels.begin() + textRow, scrolled, pixels.begin());
  std::fill(scrolled - textRow, scrolled, std::uint8_t{0});
  cursor_.row = kScrollRows;
  return true;
}

void Services::newLine() { advanceRow(); }

void Services::printText(std::string_view text) {
  if (text.empty()) return;
  // A text that fits in a row but not in the rest of this one starts on the next row.
  const auto rest = static_cast<std::size_t>(std::max(0, kTextColumns + 1 - cursor_.column));
  if (text.size() > rest && text.size() <= static_cast<std::size_t>(kTextColumns)) advanceRow();
  for (const char c : text) {
    if (cursor_.column > kTextColumns) advanceRow();  // a full row continues on the next
    drawCell(cursor_.row, cursor_.column, c);
    ++cursor_.column;
  }
}

void Services::printNumber(float value) { printText(formatNumber(value)); }

}  // namespace wh
