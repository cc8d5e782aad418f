// The prompted input line: what it shows, its editing keys and the number it reads.
#include <gtest/gtest.h>


#include "machine/glyphs.hpp"
#include "support/rig.hpp"

namespace wh::test {
namespace {

// Runs one scripted answer through a fresh Rig, so no state carries over between cases. A Fault
// raised by inputNumber passes straight through to the caller, which the overflow test depends on.
float answer(const std::string& line) {
  Script script;
  script.speed = line;
  Rig rig(script);
  return rig.services.inputNumber("Speed, 1 is default");
}

TEST(InputLine, ReadsTheNumberAtTheStartOfTheLine) {
  // Reading stops at the first character that cannot continue the number. "1.5D2" is 1.5 times 10
  // to the 2nd, while "2E+" has no exponent digits and stays 2. A line without a leading number
  // gives 0, and so does a value too small for a float.
  const std::pair<const char*, float> cases[] = {
      {"", 0.0f},          {"abc", 0.0f},      {"2.5x", 2.5f},       {"1", 1.0f},
      {"  -3", -3.0f},     {"+4", 4.0f},       {"-.5", -0.5f},       {"7.", 7.0f},
      {".", 0.0f},         {"-", 0.0f},        {" x5", 0.0f},        {"1 2", 1.0f},
      {"1E3", 1000.0f},    {"1.5D2", 150.0f},  {"2e-1", 0.2f},       {"3d+1", 30.0f},
      {"2e", 2.0f},        {"2E+", 2.0f},      {"4dx", 4.0f},        {"1e-50", 0.0f},
      {"0.5.5", 0.5f},     {"1d-400", 0.0f},   {"3.4028235e38", 3.4028235e38f},
      {"0e99999", 0.0f},
  };
  for (const auto& [line, value] : cases) EXPECT_EQ(answer(line), value) << '"' << line << '"';
}

TEST(InputLine, AValueBeyondSinglePrecisionIsAnOverflow) {
  // 3.5e38 lies just above the largest float, about 3.4028235e38. 1e400 is too large even for a
  // double, and the twelve-digit exponent does not fit in 32 bits.
  for (const char* line : {"1e39", "-1E39", "3.5e38", "1d999999999999", "1e400"}) {
    try {
      answer(line);
      ADD_FAILURE() << line;
    } catch (const Fault& fault) {
      EXPECT_EQ(fault.message(), "Error 6 in inputNumber") << line;
    }
  }
}

TEST(InputLine, EditingKeys) {
  // Left removes the last character just as Backspace does, so 4, 5, Left, 6 reads 46. Esc drops
  // the whole line typed so far.
  const std::pair<std::vector<Key>, float> cases[] = {
      {{"1", "2", keys::kBackspace, "3"}, 13.0f},
      {{"4", "5", keys::kLeft, "6"}, 46.0f},
      {{"9", "9", keys::kEsc, "7"}, 7.0f},
      {{keys::kBackspace, keys::kEsc, "8"}, 8.0f},  // nothing to remove
      {{"5", keys::kUp, keys::kRight, "\t", "6"}, 56.0f},  // other keys are ignored
  };
  for (const auto& [typed, value] : cases) {
    TypingFrontEnd frontEnd(typed);
    Services services(frontEnd);
    EXPECT_EQ(services.inputNumber("?"), value);
  }
}

TEST(InputLine, TakesAtMost255Characters) {
  StringSink recording;
  Script script;
  // This makes 256 characters: the "1" is the 255th and the "2" is one too many, so the value is 1
  // and not 12.
  script.speed = std::string(254, '0') + "12";
  Rig rig(script);
  rig.run.record(&recording);
  EXPECT_EQ(rig.services.inputNumber(""), 1.0f);
  EXPECT_NE(recording.text().find("speed " + std::string(254, '0') + "1\n"), std::string::npos);
}

TEST(InputLine, ShowsThePromptEchoAndAnInvertedCursor) {
  // Snapshot n in seenAtWait is the screen after n keys, so index 0 shows the prompt before any
  // typing.
  TypingFrontEnd frontEnd({"7", keys::kBackspace, "8", keys::kEnter});
  Services services(frontEnd);
  services.setGraphicsMode(7);
  EXPECT_EQ(services.inputNumber("Speed, 1 is default"), 8.0f);
  // "Speed, 1 is default? " fills columns 1-21; the line starts at column 22.
  const auto& first = frontEnd.seenAtWait.at(0);
  EXPECT_NE(cell(first, 1, 20), solidCell(0));  // "?"
  EXPECT_EQ(cell(first, 1, 21), solidCell(0));  // " "
  EXPECT_EQ(cell(first, 1, 22), solidCell(15));       // the cursor on a blank cell

  const auto& typed = frontEnd.seenAtWait.at(1);
  std::vector<int> seven;
  // Bit 0x80 of a glyph row is its leftmost pixel.
  for (int y = 0; y < kCellSize; ++y)
    for (int x = 0; x < kCellSize; ++x) seven.push_back((glyphFor('7')[y] & (0x80u >> x)) ? 15 : 0);
  EXPECT_EQ(cell(typed, 1, 22), seven);
  EXPECT_EQ(cell(typed, 1, 23), solidCell(15));

  const auto& removed = frontEnd.seenAtWait.at(2);
  EXPECT_EQ(cell(removed, 1, 22), solidCell(15));
  EXPECT_EQ(cell(removed, 1, 23), solidCell(0));

  // After Enter the cursor cell is plain again and the cursor is on the next row.
  EXPECT_EQ(cell(services.framebuffer(), 1, 23), solidCell(0));
  EXPECT_EQ(services.cursor().row, 2);
  EXPECT_EQ(services.cursor().column, 1);
}

TEST(InputLine, TheCursorShowsAPaintedCellInverted) {
  TypingFrontEnd frontEnd({keys::kEnter});
  Services services(frontEnd);
  // Cells are 8 pixels wide, so x 8 to 15 is column 2. The space of "? " overwrites it, and the
  // cursor in column 3 inverts a blank cell.
  services.fillBox(8, 0, 15, 7, 2);  // the cell after "?" painted green
  services.inputNumber("");
  EXPECT_EQ(cell(frontEnd.seenAtWait.at(0), 1, 3), solidCell(15));  // "? " moved it one on
  Services again(frontEnd);
  // Now column 3 is painted, right under the cursor: colour 2 inverted is 2 xor 15 = 13.
  again.fillBox(16, 0, 23, 7, 2);
  // Both inputs share one front end, so old snapshots must go for index 0 to mean the second
  // input.
  frontEnd.seenAtWait.clear();
  again.inputNumber("");
  EXPECT_EQ(cell(frontEnd.seenAtWait.at(0), 1, 3), solidCell(13));
}

TEST(InputLine, BackspaceGoesBackAcrossTheRowEnd) {
  // A 37-character prompt and "? " leave the line one cell in the first row.
  TypingFrontEnd frontEnd({"1", "2", keys::kBackspace, keys::kBackspace, "3", keys::kEnter});
  Services services(frontEnd);
  // The prompt takes 37 + 2 = 39 columns, so "1" lands in column 40 and "2" in row 2, column 1.
  EXPECT_EQ(services.inputNumber(std::string(37, 'p')), 3.0f);
  const auto& wrapped = frontEnd.seenAtWait.at(2);  // after "12"
  EXPECT_EQ(cell(wrapped, 2, 2), solidCell(15));
  const auto& back = frontEnd.seenAtWait.at(4);  // after two backspaces
  EXPECT_EQ(cell(back, 1, 40), solidCell(15));
  // The cell that held the "2", and then the cursor, must be left blank.
  EXPECT_EQ(cell(back, 2, 1), solidCell(0));
  std::vector<int> three;
  for (int y = 0; y < kCellSize; ++y)
    for (int x = 0; x < kCellSize; ++x) three.push_back((glyphFor('3')[y] & (0x80u >> x)) ? 15 : 0);
  EXPECT_EQ(cell(services.framebuffer(), 1, 40), three);
}

}  // namespace
}  // namespace wh::test
