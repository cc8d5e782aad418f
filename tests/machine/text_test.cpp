// The text grid: cells, the cursor, wrapping, scrolling, the glyphs and number formats.
#include <gtest/gtest.h>

#include <string>

#include "machine/glyphs.hpp"
#include "machine/number_format.hpp"
#include "support/rig.hpp"

namespace wh::test {
namespace {

// The cell a character shows in the given colour on black.
std::vector<int> glyphCell(char c, int colour) {
  std::vector<int> colours;
  const Glyph& glyph = glyphFor(c);
  // A glyph row is one byte with its leftmost pixel in the top bit: x = 0 tests 0x80 and x = 7
  // tests 0x01. The colours are listed row by row from the top, the order in which they are
  // compared with a cell of the picture.
  for (int y = 0; y < kCellSize; ++y)
    for (int x = 0; x < kCellSize; ++x) colours.push_back((glyph[y] & (0x80u >> x)) ? colour : 0);
  return colours;
}

TEST(Glyphs, EveryPrintableCharacterHasItsOwnShape) {
  std::set<Glyph> shapes;
  for (int c = 32; c < 127; ++c) shapes.insert(glyphFor(static_cast<char>(c)));
  // The set drops equal glyphs, so 95 entries for the 95 codes from 32 to 126 mean that no two
  // characters look alike.
  EXPECT_EQ(shapes.size(), 95u);
  EXPECT_EQ(glyphFor(' '), Glyph{});
  EXPECT_EQ(glyphFor('\x07'), Glyph{});  // anything else shows blank
  for (int c = 33; c < 127; ++c) EXPECT_NE(glyphFor(static_cast<char>(c)), Glyph{}) << char(c);
}

TEST(Text, KillsLineAndItsNumber) {
  Rig rig;
  auto& s = rig.services;
  s.setGraphicsMode(7);
  s.setColours(2, 0);
  s.moveCursor(2);
  s.printText("Kills:");
  s.printNumber(5);
  const auto& picture = s.framebuffer();
  EXPECT_EQ(cell(picture, 2, 1), glyphCell('K', 2));
  EXPECT_EQ(cell(picture, 2, 6), glyphCell(':', 2));
  // A number brings its own blanks: 5 is printed as " 5 " in columns 7 to 9, the first being the
  // place of the sign, which leaves the cursor at 10.
  EXPECT_EQ(cell(picture, 2, 7), solidCell(0));
  EXPECT_EQ(cell(picture, 2, 8), glyphCell('5', 2));
  EXPECT_EQ(cell(picture, 2, 9), solidCell(0));
  EXPECT_EQ(s.cursor().row, 2);
  EXPECT_EQ(s.cursor().column, 10);
}

TEST(Text, EachCharacterRedrawsItsWholeCell) {
  Rig rig;
  auto& s = rig.services;
  // Fills the first two cells with colour 9, so a pixel that printing fails to repaint would show,
  // even under the blank.
  s.fillBox(0, 0, 15, 7, 9);
  s.printText("A ");
  EXPECT_EQ(cell(s.framebuffer(), 1, 1), glyphCell('A', 15));
  EXPECT_EQ(cell(s.framebuffer(), 1, 2), solidCell(0));
}

TEST(Text, Wrapping) {
  struct Case {
    const char* what;
    int startColumn;
    std::string text;
    TextCursor first;  // where the first character lands
    // Column 41 means that the row is full but the cursor has not wrapped yet; the next character
    // does that. A text too long for the rest of the row moves down whole, unless it is longer
    // than a row: 41 characters from column 30 put 11 in row 1 and 30 in row 2, ending at column
    // 31.
    TextCursor after;
  } cases[] = {
      {"fits the rest of the row", 35, "abcdef", {1, 35}, {1, 41}},
      {"does not fit: starts on the next row", 35, "abcdefg", {2, 1}, {2, 8}},
      {"a full row continues on the next", 1, std::string(45, 'x'), {1, 1}, {2, 6}},
      {"longer than a row, from mid-row", 30, std::string(41, 'y'), {1, 30}, {2, 31}},
      {"at the end of a full row", 41, "z", {2, 1}, {2, 2}},
      {"a number and its blank wrap as one word", 36, "", {2, 1}, {2, 8}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig;
    auto& s = rig.services;
    // One dot fewer than the start column brings the cursor there: none for column 1, and a full
    // row of 40 for column 41.
    s.printText(std::string(static_cast<std::size_t>(c.startColumn - 1), '.'));
    // An empty text marks the case that prints a number instead.
    if (c.text.empty()) {
      s.printNumber(12345);  // " 12345 ", 7 cells, 5 left in the row
    } else {
      s.printText(c.text);
    }
    const char firstChar = c.text.empty() ? ' ' : c.text[0];
    EXPECT_EQ(cell(s.framebuffer(), c.first.row, c.first.column), glyphCell(firstChar, 15));
    if (c.text.empty()) {
      // The leading blank moved down with the digits, so the 1 stands in column 2.
      EXPECT_EQ(cell(s.framebuffer(), 2, 2), glyphCell('1', 15));
    }
    EXPECT_EQ(s.cursor().row, c.after.row);
    EXPECT_EQ(s.cursor().column, c.after.column);
  }
}

TEST(Text, NewLineScrollsBelowRow24) {
  Rig rig;
  auto& s = rig.services;
  s.moveCursor(2);
  s.printText("A");
  // moveCursor changes only the row, so A, B and C land in columns 1, 2 and 3.
  s.moveCursor(24);
  s.printText("B");
  s.moveCursor(25);
  s.printText("C");
  s.moveCursor(24);
  // Scrolling moves A from row 2 to row 1 and B from row 24 to row 23, and leaves row 24 blank for
  // the cursor.
  s.newLine();
  const auto& picture = s.framebuffer();
  EXPECT_EQ(cell(picture, 1, 1), glyphCell('A', 15));
  EXPECT_EQ(cell(picture, 2, 1), solidCell(0));
  EXPECT_EQ(cell(picture, 23, 2), glyphCell('B', 15));  // the column stays with its row
  EXPECT_EQ(cell(picture, 24, 2), solidCell(0));
  EXPECT_EQ(cell(picture, 25, 3), glyphCell('C', 15));  // row 25 does not scroll
  EXPECT_EQ(s.cursor().row, 24);
  EXPECT_EQ(s.cursor().column, 1);

  s.moveCursor(10);
  s.newLine();
  EXPECT_EQ(s.cursor().row, 11);
  EXPECT_EQ(cell(picture, 1, 1), glyphCell('A', 15));  // no scroll above row 24
}

TEST(Text, CursorRowsAndTheirFault) {
  Rig rig;
  auto& s = rig.services;
  s.printText("abc");
  s.moveCursor(25);
  EXPECT_EQ(s.cursor().row, 25);
  EXPECT_EQ(s.cursor().column, 4);  // the column stays
  // 0 and 26 lie just outside the valid rows, 1 to 25.
  for (int bad : {0, 26, -1}) {
    try {
      s.moveCursor(bad);
      ADD_FAILURE() << bad;
    } catch (const Fault& fault) {
      EXPECT_EQ(fault.message(), "Error 5 in moveCursor");
    }
  }
}

TEST(Numbers, ClassicFormat) {
  // At most seven digits are kept, and the exponent form appears when the plain one would need
  // more: 1234567.8 rounds to 1234568, but 12345678 becomes 1.234568E+07. Below one, the decimal
  // places count: 1e-7 fits in seven, while 1.5e-7 would need eight. A positive number has a blank
  // where the minus would stand, and so has negative zero.
  const std::pair<float, const char*> cases[] = {
      {0.0f, " 0 "},
      {-0.0f, " 0 "},
      {3.0f, " 3 "},
      {-3.0f, "-3 "},
      {0.5f, " .5 "},
      {-0.25f, "-.25 "},
      {1.0f / 3.0f, " .3333333 "},
      {100.0f / 3.0f, " 33.33333 "},
      {9999999.0f, " 9999999 "},
      {1e7f, " 1E+07 "},
      {12345678.0f, " 1.234568E+07 "},
      {1234567.8f, " 1234568 "},
      {0.01f, " .01 "},
      {0.07369805f, " 7.369805E-02 "},
      {1e-7f, " .0000001 "},
      {1.5e-7f, " 1.5E-07 "},
      {100.0f, " 100 "},
      {120000.0f, " 120000 "},
      {-1e20f, "-1E+20 "},
      {3.4028235e38f, " 3.402823E+38 "},
      {1e-38f, " 9.999999E-39 "},
      {1e-40f, " 9.999946E-41 "},  // the nearest float below the normal range,
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(formatNumber(value), text) << value;
}

}  // namespace
}  // namespace wh::test
