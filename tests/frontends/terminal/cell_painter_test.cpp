/*
 * Replays the bytes CellPainter writes onto a small model of a terminal and compares the model's
 * cells with the grid that was painted. The painter keeps state from one paint to the next, so
 * each test uses one painter for several frames and looks at what the later ones send. ScreenModel
 * keeps its cells, cursor and colour between replays too, so a partial update lands on what
 * earlier output left there. The count of characters written shows whether unchanged cells were
 * left alone.
 */
#include "frontends/terminal/cell_painter.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wh::terminal {
namespace {

// Just enough of a terminal to replay what the painter writes: cursor moves, the clear,
// foreground colours and braille characters. Counts the characters written.
struct ScreenModel {
  // The size is fixed for the model's life; cells are stored row after row, so (x, y) is at y *
  // columns + x.
  int columns, rows;
  std::vector<BrailleCell> cells;
  // The cursor counts from 0, while the escape sequences count from 1.
  int x = 0, y = 0;
  std::uint8_t colour = 0;
  int written = 0;

  ScreenModel(int c, int r) : columns(c), rows(r), cells(static_cast<std::size_t>(c * r)) {}

  // Splits the parameters of a sequence at the semicolons, an empty one counting as 0: "38;2;0"
  // gives {38, 2, 0} and ";5" gives {0, 5}.
  static std::vector<int> numbers(const std::string& params) {
    std::vector<int> result;
    int value = 0;
    bool any = false;
    for (char ch : params) {
      if (ch == ';') {
        result.push_back(any ? value : 0);
        value = 0;
        any = false;
      } else {
        value = value * 10 + (ch - '0');
        any = true;
      }
    }
    // The last number has no semicolon after it. Pushing it here also means the result has at
    // least one element, so callers may read n[0] even for empty parameters.
    result.push_back(any ? value : 0);
    return result;
  }

  void replay(const std::string& out) {
    for (std::size_t i = 0; i < out.size();) {
      const auto byte = static_cast<unsigned char>(out[i]);
      if (byte == 0x1b) {
        ASSERT_EQ(out[i + 1], '[');
        // The parameters run up to the first byte in 0x40..0x7e, which ends the sequence and names
        // it.
        std::size_t end = i + 2;
        while (!(out[end] >= 0x40 && out[end] <= 0x7e)) ++end;
        const std::string params = out.substr(i + 2, end - i - 2);
        const auto n = numbers(params);
        switch (out[end]) {
          case 'H': y = n[0] - 1; x = n.size() > 1 ? n[1] - 1 : 0; break;
          // A missing or zero count moves by one column, as terminals do.
          case 'C': x += n[0] == 0 ? 1 : n[0]; break;
          // Blanks the whole model whatever the parameter is, and leaves the cursor where it was.
          case 'J': cells.assign(cells.size(), BrailleCell{}); break;
          case 'm':
            // Other SGR sequences, such as a reset or a background, are accepted and change
            // nothing here. The colour goes back from RGB to its palette index, so that cells can
            // be compared with the painter's input.
            if (n.size() == 5 && n[0] == 38 && n[1] == 2) {
              for (int c = 0; c < 16; ++c)
                if (kPalette[static_cast<std::size_t>(c)] ==
                    static_cast<std::uint32_t>(n[2] << 16 | n[3] << 8 | n[4]))
                  colour = static_cast<std::uint8_t>(c);
            }
            break;
          default: FAIL() << "unexpected sequence " << params << out[end];
        }
        i = end + 1;
      } else if (byte == ' ') {
        // A blank is stored without the current colour, so it equals a default cell.
        put(BrailleCell{});
        ++i;
      } else {
        ASSERT_EQ(byte, 0xE2);
        // Joins the three UTF-8 bytes: E2 A0 81 gives 0x2000 | 0x800 | 0x01 = 0x2801, and taking
        // off 0x2800 leaves the dot pattern 0x01.
        const unsigned code = (byte & 0x0F) << 12 | (out[i + 1] & 0x3F) << 6 | (out[i + 2] & 0x3F);
        put(BrailleCell{static_cast<std::uint8_t>(code - 0x2800), colour});
        i += 3;
      }
    }
  }

  // Writes at the cursor and steps right without wrapping. The cursor may come to rest just past
  // the last column; the next character written there fails the check.
  void put(BrailleCell cell) {
    ASSERT_TRUE(x >= 0 && x < columns && y >= 0 && y < rows) << x << "," << y;
    cells[static_cast<std::size_t>(y * columns + x)] = cell;
    ++x;
    ++written;
  }

  BrailleCell at(int cx, int cy) const { return cells[static_cast<std::size_t>(cy * columns + cx)]; }
};

// A picture of `layout`'s size with a few lit cells.
std::vector<BrailleCell> grid(const PictureLayout& layout,
                              std::vector<std::pair<std::pair<int, int>, BrailleCell>> lit) {
  std::vector<BrailleCell> cells(static_cast<std::size_t>(layout.columns * layout.rows));
  for (auto& [where, cell] : lit)
    cells[static_cast<std::size_t>(where.second * layout.columns + where.first)] = cell;
  return cells;
}

TEST(CellPainter, RewritesOnlyTheCellsThatChanged) {
  const PictureLayout layout{10, 4, 3, 1};  // in a 16 x 6 terminal
  ScreenModel screen(16, 6);
  CellPainter painter(ColourMode::Direct);
  painter.invalidate();

  // Two of the lit cells are neighbours in different colours, and one is the last cell of the
  // grid.
  const auto first = grid(layout, {{{0, 0}, {0x01, 2}}, {{5, 1}, {0xFF, 15}}, {{6, 1}, {0x80, 2}},
                                   {{9, 3}, {0x3F, 12}}});
  std::string out;
  painter.paint(first, layout, out);
  screen.replay(out);
  EXPECT_EQ(screen.written, 4);  // the clear left the rest blank

  std::string again;
  painter.paint(first, layout, again);
  EXPECT_EQ(again, "");

  auto second = first;
  // Indices are row * 10 + column, so the cell at column 6 of row 1 is 16.
  second[0] = {};                                  // lit -> blank
  second[1 * 10 + 6] = {0x80, 15};                 // colour change only
  second[2 * 10 + 2] = {0x11, 2};                  // blank -> lit
  second[1 * 10 + 5].colour = 15;                  // unchanged
  // Only the output and the count start afresh; the screen keeps the first frame, and the new
  // bytes have to turn it into the second.
  out.clear();
  screen.written = 0;
  painter.paint(second, layout, out);
  screen.replay(out);
  EXPECT_EQ(screen.written, 3);
  for (int y = 0; y < layout.rows; ++y)
    for (int x = 0; x < layout.columns; ++x)
      EXPECT_EQ(screen.at(layout.left + x, layout.top + y),
                second[static_cast<std::size_t>(y * layout.columns + x)])
          << x << "," << y;
}

TEST(CellPainter, InvalidateOrNewLayoutRedrawsEverything) {
  ScreenModel screen(20, 8);
  CellPainter painter(ColourMode::Direct);
  painter.invalidate();
  // The last two numbers are the left column and the top row: cell (1, 1) of `moved` is at 1 + 5 =
  // 6, 1 + 2 = 3 on the screen.
  const PictureLayout small{10, 4, 0, 0}, moved{10, 4, 5, 2};
  const auto cells = grid(small, {{{1, 1}, {0x07, 2}}, {{2, 1}, {0x07, 2}}});
  std::string out;
  painter.paint(cells, small, out);
  out.clear();
  painter.invalidate();
  painter.paint(cells, small, out);
  EXPECT_EQ(out.rfind("\x1b[2J") != std::string::npos, true);
  // The earlier output is dropped without being replayed. The model is still blank, so the lit
  // cells below can come only from the paint in the new place, although the cells themselves are
  // the same as before.
  out.clear();
  painter.paint(cells, moved, out);
  screen.replay(out);
  EXPECT_EQ(screen.at(6, 3), (BrailleCell{0x07, 2}));
  EXPECT_EQ(screen.at(7, 3), (BrailleCell{0x07, 2}));
  EXPECT_EQ(screen.at(1, 1), BrailleCell{});
}

}  // namespace
}  // namespace wh::terminal
