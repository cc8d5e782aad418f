// A recording's picture at any poll, reached by playing it again from its start: the same,
// pixel for pixel, as the picture of that poll while the whole game plays, whether the polls
// are visited forward or back.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "run/headless_front_end.hpp"
#include "run/replay_seek.hpp"
#include "run/play_game.hpp"
#include "scenario_scripts.hpp"

namespace wh {
namespace {

// In play, the last frames of the hunt, the victory's cycles and its Esc.
const std::vector<std::int64_t> kPolls = {1, 2, 7, 500, 1000, 1377, 1378, 1379, 1380, 1381};

int differences(const Framebuffer& a, const Framebuffer& b) {
  int wrong = 0;
  for (std::size_t i = 0; i < a.pixels.size(); ++i) wrong += a.pixels[i] != b.pixels[i];
  return wrong;
}

TEST(ReplaySeek, EveryPollShowsThePictureThePlayedGameShowed) {
  const Script script = parseScriptText(test::goldenVictoryScript());
  // Played once through, the picture of each poll kept as it went by.
  std::map<std::int64_t, Framebuffer> played;
  {
    HeadlessFrontEnd frontEnd;
    SessionOptions session;
    session.script = &script;
    for (const auto poll : kPolls)
      session.screenshots.push_back({poll, [&, poll](const Framebuffer& picture) { played[poll] = picture; }});
    ASSERT_TRUE(playGame(frontEnd, session).result.has_value());
  }
  ASSERT_EQ(played.size(), kPolls.size());
  EXPECT_EQ(pollsOfGame(script), 1381);

  // Forward, then back.
  std::vector<std::int64_t> order = kPolls;
  order.insert(order.end(), kPolls.rbegin(), kPolls.rend());
  for (const auto poll : order) {
    SCOPED_TRACE(poll);
    EXPECT_EQ(differences(pictureAtPoll(script, poll), played[poll]), 0);
  }
  // Two neighbouring polls differ: the comparison sees a frame's change.
  EXPECT_GT(differences(played[1000], played[1377]), 0);
}

// What a whole game comes to: a recording's end line, else the script played to its end.
TEST(ReplaySeek, TheResultOfAWholeGame) {
  const std::string golden = test::goldenVictoryScript();
  const GameResult won = wholeGame(parseScriptText(golden)).result;
  EXPECT_EQ(won.ending, Ending::Victory);
  EXPECT_TRUE(won.won);
  EXPECT_EQ(won.kills, 5);
  // The end line is taken at its word, not played.
  const GameResult told = wholeGame(parseScriptText(golden + "end breakup kills 2 frames 90\n")).result;
  EXPECT_EQ(told.ending, Ending::BreakUp);
  EXPECT_EQ(told.kills, 2);
  EXPECT_EQ(told.frames, 90);
  // A speed that overflows faults at once.
  EXPECT_EQ(wholeGame(parseScriptText("speed 1e39\n")).result.ending, Ending::Fault);
}

}  // namespace
}  // namespace wh
