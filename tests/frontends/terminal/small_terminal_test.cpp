// The terminal's note row: when it is wanted, and what it says of the screen.
#include "frontends/terminal/small_terminal.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace wh::terminal {
namespace {

// The smallest size that is not small is 160x50, which at two by four pixels a cell holds 320x200.
// Falling one short in columns or in rows is enough to be small.
TEST(SmallTerminal, BelowOneTerminalCellPerTwoByFourPixelsInEitherDirection) {
  EXPECT_FALSE(isSmallTerminal(160, 50));
  EXPECT_FALSE(isSmallTerminal(200, 70));
  EXPECT_TRUE(isSmallTerminal(159, 50));
  EXPECT_TRUE(isSmallTerminal(160, 49));
  EXPECT_TRUE(isSmallTerminal(80, 24));
}

// The flag marks words that wait for a typed answer: with it the row shows a cursor "_" after the
// last character, without it the lines are joined by full stops.
const ScreenWords kPrompt{{"Speed, 1 is default? 0.5"}, true};
const ScreenWords kEnd{{"Your craft was destroyed", "Kills: 3", "Enter: play again - Esc: quit"}, false};

struct RowCase {
  const char* name;
  NoteRow row;
  bool small;
  int columns;
  std::string expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RowCase.
void PrintTo(const RowCase& c, std::ostream* out) { *out << c.name; }

class NoteRowText : public testing::TestWithParam<RowCase> {};

TEST_P(NoteRowText, SaysWhatTheScreenShows) {
  const RowCase& c = GetParam();
  EXPECT_EQ(noteText(c.row, c.small, c.columns), c.expected);
}

// A std::string rather than a literal, so that the cases can join it to literals with +.
const std::string kHint = "enlarge the terminal to 160x50 for a clear picture";

// Width decides which end is lost. The prompt with its answer and cursor takes 25 columns, so at
// 40 it fits and only the hint is cut. The long answer needs 31 and has 12: "< " marks the lost
// start and the 10 characters after it are the answer and cursor. When the terminal is not small,
// the words are left out and only the note remains.
INSTANTIATE_TEST_SUITE_P(
    Rows, NoteRowText,
    testing::Values(
        RowCase{"PromptWithItsAnswer", {kPrompt, false, ""}, true, 200,
                "Speed, 1 is default? 0.5_   (Enter to start; " + kHint + ")"},
        RowCase{"PromptWithTheHintCut", {kPrompt, false, ""}, true, 40,
                "Speed, 1 is default? 0.5_   (Enter to st"},
        RowCase{"LongAnswerShowsItsEnd", {{{"Speed, 1 is default? 123456789"}, true}, false, ""}, true,
                12, "< 123456789_"},
        RowCase{"EndScreenLines", {kEnd, false, ""}, true, 80,
                "Your craft was destroyed. Kills: 3. Enter: play again - Esc: quit"},
        RowCase{"Paused", {{}, true, ""}, true, 80, "Paused. P plays on; " + kHint},
        RowCase{"VictoryNote", {{}, false, "Esc: end"}, true, 80, "Esc: end; " + kHint},
        RowCase{"Play", {{}, false, ""}, true, 80, "P pauses; " + kHint},
        RowCase{"CutToTheWidth", {{}, false, ""}, true, 20, "P pauses; enlarge th"},
        RowCase{"NoColumns", {kPrompt, false, ""}, true, 0, ""},
        RowCase{"LargeTerminalOnlyTheNote", {kEnd, false, "Esc: end"}, false, 160, "Esc: end"},
        RowCase{"LargeTerminalWithoutNote", {kPrompt, false, ""}, false, 160, ""}),
    [](const testing::TestParamInfo<RowCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wh::terminal
