// The screen between games: how the game ended, the kills and the choice, each line centred
// in its row, and the answer taken from Enter or Esc alone.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "frontends/shared/end_screen.hpp"
#include "machine/glyphs.hpp"
#include "support/rig.hpp"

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

// Each case: the report and the screen's lines as they stand (text row, text, colour), each
// centred with a text row between it and the next.
TEST(EndScreen, SaysHowTheGameEndedWithTheKillsAndTheChoice) {
  constexpr int G = 2, W = 15;  // green, white
  const std::string play = "Enter: play again - Esc: quit", watch = "Enter: watch again - Esc: quit";
  const auto replay = [](GameResult game, bool stopped, std::optional<GameResult> recorded) {
    EndReport report{.game = game, .replay = true, .stopped = stopped, .recorded = recorded};
    return report;
  };
  const auto kept = [](GameResult game, KeptRecord record) {
    return EndReport{.game = game, .record = record};
  };
  const GameResult won{Ending::Victory, true, 5, 1400};
  struct Case {
    std::string name;
    EndReport report;
    std::vector<EndLine> lines;
  };
  const std::vector<Case> cases = {
      {"break-up", {.game = {Ending::BreakUp, false, 3, 900}},
       {{9, "Your craft was destroyed", G}, {12, "Kills: 3", W}, {17, play, W}}},
      {"victory", {.game = won}, {{9, "VAZIv destroyed", G}, {12, "Kills: 5", W}, {17, play, W}}},
      {"Esc", {.game = {Ending::Esc, false, 0, 12}},
       {{9, "You left the battle", G}, {12, "Kills: 0", W}, {17, play, W}}},
      {"a replay to its end", replay({Ending::BreakUp, false, 4, 900}, false, GameResult{Ending::BreakUp, false, 4, 900}),
       {{6, "Replay", W}, {9, "Your craft was destroyed", G}, {12, "Kills: 4", W}, {17, watch, W}}},
      // A replay that stops where its recording was cut: in play, or once the battle was won.
      {"a replay to its cut", replay({Ending::Limit, false, 2, 300}, false, GameResult{Ending::Limit, false, 2, 300}),
       {{6, "Replay", W}, {9, "You left the battle", G}, {12, "Kills: 2", W}, {17, watch, W}}},
      {"a replay cut in victory", replay({Ending::Limit, true, 5, 1400}, false, {}),
       {{6, "Replay", W}, {9, "VAZIv destroyed", G}, {12, "Kills: 5", W}, {17, watch, W}}},
      // Esc while watching: the watching stopped, and what the recording says of its game.
      {"a won game's watching stopped", replay({Ending::Limit, false, 2, 300}, true, won),
       {{6, "Replay", W}, {9, "Watching stopped", G}, {12, "Kills: 2", W},
        {14, "Recorded: VAZIv destroyed, 5 kills", G}, {17, watch, W}}},
      {"a lost game's watching stopped", replay({Ending::Limit, false, 0, 30}, true, GameResult{Ending::BreakUp, false, 1, 700}),
       {{6, "Replay", W}, {9, "Watching stopped", G}, {12, "Kills: 0", W},
        {14, "Recorded: craft destroyed, 1 kill", G}, {17, watch, W}}},
      {"a cut game's watching stopped", replay({Ending::Limit, false, 0, 30}, true, GameResult{Ending::Limit, false, 0, 90}),
       {{6, "Replay", W}, {9, "Watching stopped", G}, {12, "Kills: 0", W},
        {14, "Recorded: cut short, 0 kills", G}, {17, watch, W}}},
      {"a script with no end line, stopped", replay({Ending::Limit, false, 1, 30}, true, {}),
       {{6, "Replay", W}, {9, "Watching stopped", G}, {12, "Kills: 1", W}, {17, watch, W}}},
      // With games kept: the best at the game's speed (5 kills in 3020 frames at speed 1 is
      // 151 s) and the games played, the choice a row lower.
      {"kept", kept({Ending::BreakUp, false, 3, 900}, KeptRecord{{Ending::Victory, true, 5, 3020}, 1.0f, 42}),
       {{9, "Your craft was destroyed", G}, {12, "Kills: 3", W},
        {14, "Best: 5 kills in 2:31 at speed 1", G}, {16, "Games played: 42", W}, {18, play, W}}},
      {"kept, one kill", kept({Ending::Esc, false, 1, 90}, KeptRecord{{Ending::BreakUp, false, 1, 140}, 1.0f, 2}),
       {{9, "You left the battle", G}, {12, "Kills: 1", W},
        {14, "Best: 1 kill in 0:07 at speed 1", G}, {16, "Games played: 2", W}, {18, play, W}}},
      {"kept at half speed", kept({Ending::Esc, false, 1, 90}, KeptRecord{{Ending::BreakUp, false, 2, 1190}, 0.5f, 3}),
       {{9, "You left the battle", G}, {12, "Kills: 1", W},
        {14, "Best: 2 kills in 1:59 at speed 0.5", G}, {16, "Games played: 3", W}, {18, play, W}}},
      // A fault's line in place of the title: the window stays for another game.
      {"a fault", {.game = {Ending::Fault, false, 0, 0}, .fault = "Error 6 in inputNumber"},
       {{9, "Error 6 in inputNumber", G}, {12, "Kills: 0", W}, {17, play, W}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(endLines(c.report), c.lines);
    // The same lines in words, for the terminal's row of text.
    std::vector<std::string> texts;
    for (const auto& line : c.lines) texts.push_back(line.text);
    EXPECT_EQ(endScreenWords(c.report).lines, texts);

    // The whole picture: the lines, the green frame one pixel inside the screen's edge, black.
    test::Rig rig;
    drawEndScreen(rig.services, c.report);
    EXPECT_EQ(rig.frontEnd.presents(), 1);
    Framebuffer expected{};
    for (const auto& line : c.lines) drawExpectedText(expected, line.row, line.text, line.colour);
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

// The recorded game's line fits the 40 columns with the most kills a recording may hold.
TEST(EndScreen, TheRecordedGamesLineFits) {
  for (const GameResult recorded : {GameResult{Ending::Esc, false, 1'000'000, 1},
                                    GameResult{Ending::Victory, true, 1'000'000, 1}}) {
    const EndReport report{.game = recorded, .replay = true, .stopped = true, .recorded = recorded};
    const std::string line = endLines(report).at(3).text;
    EXPECT_EQ(line.rfind("Recorded: ", 0), 0u) << line;
    EXPECT_LE(line.size(), 40u) << line;
  }
}

TEST(EndScreen, TheChoiceNamesTheKeysBoundToTheEnd) {
  EndReport report;
  report.quitKeys = "Q, Esc";
  EXPECT_EQ(endScreenWords(report).lines.back(), "Enter: play again - Q, Esc: quit");
  report.replay = true;
  EXPECT_EQ(endScreenWords(report).lines.back(), "Enter: watch again - Q, Esc: quit");
}

TEST(EndScreen, CentresEachLineOnTheFortyColumns) {
  EXPECT_EQ(centredColumn("Your craft was destroyed"), 9);  // columns 9 to 32
  EXPECT_EQ(centredColumn("VAZIv destroyed"), 13);          // 13 to 27
  EXPECT_EQ(centredColumn(std::string(40, 'x')), 1);
  EXPECT_EQ(centredColumn(""), 21);
}

TEST(EndScreen, TheBestTimeHoldsAnyFramesAtAnySpeed) {
  const std::tuple<std::int64_t, float, std::string> cases[] = {
      {3020, 1.0f, "2:31"},
      {0, 1.0f, "0:00"},
      {7128000, 1.0f, "5940:00"},  // 99 hours, the longest shown
      {7128020, 1.0f, "over 99 hours"},
      {1, 1e-30f, "over 99 hours"},
      {0, 1e-30f, "0:00"},
      {INT64_MAX, 1.0f, "over 99 hours"},
      {INT64_MAX, 1e-45f, "over 99 hours"},
      {INT64_MAX, 3e38f, "0:00"},
      {1200, -1.0f, "1:00"},
  };
  for (const auto& [frames, speed, time] : cases) {
    const KeptRecord record{{Ending::BreakUp, false, 0, frames}, speed, 1};
    const std::string line = endBestLine(record);
    EXPECT_EQ(line.substr(0, line.find(" at speed ")), "Best: 0 kills in " + time) << frames << " at " << speed;
  }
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
