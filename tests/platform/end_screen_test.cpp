// The screen between games: how the game ended, the kills and the choice, each line centred
// in its row, and the answer taken from Enter or Esc alone.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "frontends/shared/end_screen.hpp"
#include "machine/glyphs.hpp"
#include "rig.hpp"

namespace wh {
namespace {

// `text` at `row`, centred, drawn into `picture` in `colour` as the text grid would.
void drawExpectedText(Framebuffer& picture, int row, const std::string& text, int colour) {
  const int first = centredColumn(text);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const Glyph& glyph = glyphFor(text[i]);
    const int x0 = (first - 1 + static_cast<int>(i)) * kCellSize, y0 = (row - 1) * kCellSize;
    for (int y = 0; y < kCellSize; ++y)
      for (int x = 0; x < kCellSize; ++x)
        if (glyph[static_cast<std::size_t>(y)] & (0x80 >> x))
          picture.set(x0 + x, y0 + y, static_cast<std::uint8_t>(colour));
  }
}

TEST(EndScreen, SaysHowTheGameEndedWithTheKillsAndTheChoice) {
  struct Case {
    GameResult game;
    bool replay;
    std::optional<KeptRecord> record;
    std::string title, kills, choice;
    std::string best, played;  // when games are kept
    std::string fault = {};    // a fault's line, which ended the game
  };
  const std::vector<Case> cases = {
      {{Ending::BreakUp, false, 3, 900}, false, {}, "Your craft was destroyed", "Kills: 3",
       "Enter: play again - Esc: quit", "", ""},
      {{Ending::Victory, true, 5, 1400}, false, {}, "VAZIv destroyed", "Kills: 5", "Enter: play again - Esc: quit", "", ""},
      {{Ending::Esc, false, 0, 12}, false, {}, "You left the battle", "Kills: 0", "Enter: play again - Esc: quit", "", ""},
      {{Ending::BreakUp, false, 4, 900}, true, {}, "Your craft was destroyed", "Kills: 4",
       "Enter: watch again - Esc: quit", "", ""},
      // A replay that stops where its recording was cut: in play, or once the battle was won.
      {{Ending::Limit, false, 2, 300}, true, {}, "You left the battle", "Kills: 2", "Enter: watch again - Esc: quit", "", ""},
      {{Ending::Limit, true, 5, 1400}, true, {}, "VAZIv destroyed", "Kills: 5", "Enter: watch again - Esc: quit", "", ""},
      // With games kept: the best at the game's speed (5 kills in 3020 frames at speed 1 is
      // 151 s) and the games played.
      {{Ending::BreakUp, false, 3, 900}, false, KeptRecord{{Ending::Victory, true, 5, 3020}, 1.0f, 42},
       "Your craft was destroyed", "Kills: 3", "Enter: play again - Esc: quit",
       "Best: 5 kills in 2:31 at speed 1", "Games played: 42"},
      {{Ending::Esc, false, 1, 90}, false, KeptRecord{{Ending::BreakUp, false, 2, 1190}, 0.5f, 3},
       "You left the battle", "Kills: 1", "Enter: play again - Esc: quit",
       "Best: 2 kills in 1:59 at speed 0.5", "Games played: 3"},
      // A fault's line in place of the title: the window stays for another game.
      {{Ending::Fault, false, 0, 0}, false, {}, "Error 6 in inputNumber", "Kills: 0",
       "Enter: play again - Esc: quit", "", "", "Error 6 in inputNumber"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title + (c.replay ? " (replay)" : ""));
    EndReport report;
    report.game = c.game;
    report.replay = c.replay;
    report.record = c.record;
    report.fault = c.fault;
    test::Rig rig;
    drawEndScreen(rig.services, report);
    EXPECT_EQ(rig.frontEnd.presents(), 1);

    // The whole picture: the lines, the green frame one pixel inside the screen's edge, black.
    Framebuffer expected{};
    if (c.replay) drawExpectedText(expected, kEndReplayRow, "Replay", 15);
    drawExpectedText(expected, kEndTitleRow, c.title, 2);
    drawExpectedText(expected, kEndKillsRow, c.kills, 15);
    drawExpectedText(expected, kEndChoiceRow, c.choice, 15);
    if (!c.best.empty()) {
      drawExpectedText(expected, kEndBestRow, c.best, 2);
      drawExpectedText(expected, kEndPlayedRow, c.played, 15);
      // The same lines in words, for the terminal's row of text.
      EXPECT_EQ(endScreenWords(report).lines,
                (std::vector<std::string>{c.title, c.kills, c.best, c.played, c.choice}));
    }
    for (int x = 3; x <= kScreenWidth - 4; ++x) expected.set(x, 3, 2), expected.set(x, kScreenHeight - 4, 2);
    for (int y = 3; y <= kScreenHeight - 4; ++y) expected.set(3, y, 2), expected.set(kScreenWidth - 4, y, 2);
    const Framebuffer& picture = rig.services.framebuffer();
    int wrong = 0;
    for (int y = 0; y < kScreenHeight; ++y)
      for (int x = 0; x < kScreenWidth; ++x)
        if (picture.at(x, y) != expected.at(x, y) && ++wrong <= 3)
          ADD_FAILURE() << "pixel " << x << "," << y << " is " << int(picture.at(x, y)) << ", not "
                        << int(expected.at(x, y));
    EXPECT_EQ(wrong, 0);
  }
}

TEST(EndScreen, CentresEachLineOnTheFortyColumns) {
  EXPECT_EQ(centredColumn("Your craft was destroyed"), 9);  // columns 9 to 32
  EXPECT_EQ(centredColumn("VAZIv destroyed"), 13);          // 13 to 27
  EXPECT_EQ(centredColumn(std::string(40, 'x')), 1);
  EXPECT_EQ(centredColumn(""), 21);
}

// Keys one per wait, then the window closes; `early` keys come at the first pump, typed
// before the screen came.
test::TypingFrontEnd answering(std::vector<Key> typed, std::vector<Key> early = {}) {
  return test::TypingFrontEnd(std::move(typed), test::TypingFrontEnd::AfterTheKeys::CloseTheWindow,
                              std::move(early));
}

TEST(EndScreen, EnterPlaysAgainEscQuitsOtherKeysWait) {
  test::TypingFrontEnd again = answering({"x", keys::kSpace, keys::kUp, keys::kEnter, keys::kEsc});
  EXPECT_EQ(askAfterGame(again, {}), EndChoice::Again);
  EXPECT_EQ(again.waits(), 4);
  test::TypingFrontEnd quit = answering({keys::kLeft, keys::kEsc, keys::kEnter});
  EXPECT_EQ(askAfterGame(quit, {}), EndChoice::Quit);
  EXPECT_EQ(quit.waits(), 2);
}

TEST(EndScreen, KeysTypedBeforeTheScreenAreNoAnswer) {
  test::TypingFrontEnd late = answering({keys::kEsc}, {keys::kEnter, keys::kEsc});
  EXPECT_EQ(askAfterGame(late, {}), EndChoice::Quit);
  EXPECT_EQ(late.waits(), 1);
}

TEST(EndScreen, ClosingTheWindowEndsTheWait) {
  test::TypingFrontEnd closed = answering({"a"});
  try {
    askAfterGame(closed, {});
    ADD_FAILURE() << "the wait ended with no answer";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.ending, Ending::Closed);
  }
}

}  // namespace
}  // namespace wh
