// The small terminal's note row: when it is wanted, the echo of the prompt's line, its text.
#include "frontends/terminal/small_terminal.hpp"

#include <gtest/gtest.h>

#include <string>

namespace wh::terminal {
namespace {

// The limits come from a 320x200 picture: 320 / 2 = 160 columns and 200 / 4 = 50 rows. Falling
// short in one direction is enough, and the exact limit still counts as large.
TEST(SmallTerminal, BelowOneTerminalCellPerTwoByFourPixelsInEitherDirection) {
  EXPECT_FALSE(isSmallTerminal(160, 50));
  EXPECT_FALSE(isSmallTerminal(200, 70));
  EXPECT_TRUE(isSmallTerminal(159, 50));
  EXPECT_TRUE(isSmallTerminal(160, 49));
  EXPECT_TRUE(isSmallTerminal(80, 24));
}

TEST(SmallTerminal, TheEchoEditsTheLineAsThePromptDoes) {
  PromptEcho echo;
  for (const Key& key : {Key("1"), Key("."), Key("5"), keys::kBackspace, Key("2")}) echo.type(key);
  EXPECT_EQ(echo.line(), "1.2");
  echo.type(keys::kLeft);  // Left removes too
  EXPECT_EQ(echo.line(), "1.");
  echo.type(keys::kUp);  // other keys without a character do nothing
  EXPECT_EQ(echo.line(), "1.");
  echo.type(keys::kEsc);
  EXPECT_EQ(echo.line(), "");
  echo.type(keys::kBackspace);  // nothing to remove
  EXPECT_EQ(echo.line(), "");

  for (int i = 0; i < 300; ++i) echo.type("9");
  EXPECT_EQ(echo.line().size(), 255u);  // further characters are ignored
  echo.type(keys::kEnter);
  EXPECT_EQ(echo.line(), "");
}

TEST(SmallTerminal, TheNoteShowsTheTypedLineAtThePromptAndIsCutToTheWidth) {
  const std::string prompt = noteText(true, "0.5", 200);
  EXPECT_EQ(prompt.rfind("Typed: 0.5_", 0), 0u) << prompt;
  EXPECT_NE(prompt.find("enlarge the terminal to 160x50"), std::string::npos);
  const std::string play = noteText(false, "", 200);
  EXPECT_EQ(play.find("Typed"), std::string::npos);
  EXPECT_NE(play.find("P pauses"), std::string::npos);
  EXPECT_EQ(noteText(false, "", 20).size(), 20u);
  EXPECT_EQ(noteText(true, "1", 0), "");
}

}  // namespace
}  // namespace wh::terminal
