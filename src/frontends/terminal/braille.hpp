#pragma once
// The picture as braille: each text cell shows 2x4 dots in one colour.
//
// At 160x50 cells every pixel has its own dot; with 60 rows the 200 pixel rows are stretched
// over 240 dot rows for the screen's 4:3 shape; a smaller terminal gets fewer dots, each lit
// when any pixel it covers is lit, so a one-pixel line never vanishes.
#include <cstdint>
#include <string>
#include <vector>

#include "machine/framebuffer.hpp"

namespace wh::terminal {

inline constexpr int kFullColumns = kScreenWidth / 2;  // 160
inline constexpr int kFullRows = kScreenHeight / 4;    // 50
inline constexpr int kTallRows = 60;                   // 240 dot rows: 4:3

// Where the picture stands in a terminal of the given size, in cells, 0-based.
struct PictureLayout {
  int columns = kFullColumns;
  int rows = kFullRows;
  int left = 0;
  int top = 0;
  bool operator==(const PictureLayout&) const = default;
};

PictureLayout layoutFor(int terminalColumns, int terminalRows);

struct BrailleCell {
  std::uint8_t dots = 0;    // braille dot bits, U+2800 + dots
  std::uint8_t colour = 0;  // palette index of the cell; meaningless when no dot is lit
  // Blank cells look alike whatever colour they carry.
  bool operator==(const BrailleCell& other) const {
    return dots == other.dots && (dots == 0 || colour == other.colour);
  }
};

// The bit of the dot in column dx (0..1) and row dy (0..3) of a cell.
std::uint8_t brailleBit(int dx, int dy);
// The UTF-8 bytes of a cell's character (a blank for no dots).
void appendGlyph(std::uint8_t dots, std::string& out);

class BrailleEncoder {
 public:
  explicit BrailleEncoder(int columns = kFullColumns, int rows = kFullRows);
  void resize(int columns, int rows);
  int columns() const { return columns_; }
  int rows() const { return rows_; }

  // Fills `cells` (rows x columns, row-major). A cell takes the colour lit most often among
  // the pixels under it; a tie goes to the higher palette index, so text stays bright.
  void encode(const Framebuffer& picture, std::vector<BrailleCell>& cells) const;

 private:
  struct Span {
    int first, end;  // pixels [first, end) under one dot
  };
  static std::vector<Span> spans(int dots, int pixels);

  int columns_ = 0, rows_ = 0;
  std::vector<Span> dotColumns_, dotRows_;
};

}  // namespace wh::terminal
