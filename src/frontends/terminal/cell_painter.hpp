#pragma once
// Brings the terminal from the cells it shows to new ones, writing only the cells that changed.
#include <string>
#include <vector>

#include "frontends/terminal/braille.hpp"
#include "frontends/terminal/colour_mode.hpp"

namespace wh::terminal {

class CellPainter {
 public:
  explicit CellPainter(ColourMode mode) : mode_(mode) {}

  // What the terminal shows is unknown (start, resize, resume): the next paint clears the
  // screen to black and writes every lit cell.
  void invalidate() { known_ = false; }

  // Appends to `out` the bytes that turn the last painted picture into `cells`, laid out
  // as `layout` says (cells.size() == layout.columns * layout.rows).
  void paint(const std::vector<BrailleCell>& cells, const PictureLayout& layout, std::string& out);

 private:
  void moveTo(int column, int row, std::string& out);

  ColourMode mode_;
  bool known_ = false;
  PictureLayout layout_;
  std::vector<BrailleCell> shown_;
  int colour_ = -1;                  // foreground in force, -1 when unknown
  int cursorColumn_ = -1, cursorRow_ = -1;  // -1 when unknown
};

}  // namespace wh::terminal
