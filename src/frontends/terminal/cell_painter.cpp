/*
 * Compares the new cells with those last written and emits cursor moves, colour changes and glyphs
 * just for the ones that differ. paint appends to the caller's string and remembers the cells,
 * cursor and foreground the terminal should then have. Those bytes must therefore reach the
 * terminal in order, or invalidate must come before the next paint.
 */
#include "frontends/terminal/cell_painter.hpp"

namespace wh::terminal {

void CellPainter::paint(const std::vector<BrailleCell>& cells, const PictureLayout& layout,
                        std::string& out) {
  if (!known_ || layout != layout_) {
    appendBlackBackground(mode_, out);
    out += "\x1b[2J";
    layout_ = layout;
    // The cleared screen equals blank cells, so unlit cells are skipped below.
    shown_.assign(cells.size(), BrailleCell{});
    colour_ = -1;
    cursorColumn_ = cursorRow_ = -1;
    known_ = true;
  }
  for (int row = 0; row < layout.rows; ++row) {
    for (int column = 0; column < layout.columns; ++column) {
      const std::size_t i = row * layout.columns + column;
      const BrailleCell& cell = cells[i];
      if (cell == shown_[i]) continue;
      moveTo(layout.left + column, layout.top + row, out);
      if (cell.dots != 0 && cell.colour != colour_) {
        appendForeground(mode_, cell.colour, out);
        colour_ = cell.colour;
      }
      appendGlyph(cell.dots, out);
      // The glyph itself moved the cursor, so a changed right-hand neighbour needs no move.
      ++cursorColumn_;
      shown_[i] = cell;
    }
  }
}

void CellPainter::moveTo(int column, int row, std::string& out) {
  if (row == cursorRow_ && column == cursorColumn_) return;
  if (row == cursorRow_ && column > cursorColumn_ && cursorColumn_ >= 0) {
    const int gap = column - cursorColumn_;
    out += gap == 1 ? std::string("\x1b[C") : "\x1b[" + std::to_string(gap) + 'C';
  } else {
    out += "\x1b[" + std::to_string(row + 1) + ';' + std::to_string(column + 1) + 'H';
  }
  cursorColumn_ = column;
  cursorRow_ = row;
}

}  // namespace wh::terminal
