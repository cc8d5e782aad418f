// A recording watched through the replay front end shows exactly the pictures the headless
// replay of it computes, whatever the keyboard does meanwhile.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/run_game.hpp"
#include "game/world.hpp"
#include "frontends/headless/headless_front_end.hpp"
#include "run/script.hpp"
#include "run/replay_front_end.hpp"
#include "run/run.hpp"
#include "run/wrapping_front_end.hpp"
#include "scenario_scripts.hpp"

namespace wh {
namespace {

// Keeps a fingerprint of every picture presented.
class PictureLog final : public WrappingFrontEnd {
 public:
  using WrappingFrontEnd::WrappingFrontEnd;
  void present(const Framebuffer& picture) override {
    const std::string_view bytes(reinterpret_cast<const char*>(picture.pixels.data()), picture.pixels.size());
    pictures.push_back(std::hash<std::string_view>{}(bytes));
    WrappingFrontEnd::present(picture);
  }
  std::vector<std::size_t> pictures;
};

struct Played {
  EndKind end = EndKind::Normal;
  bool victory = false;
  float kills = 0, shield = 0;
  std::string speedLine;
};

Played play(FrontEnd& frontEnd, const Script& script) {
  wh::Run run(frontEnd);
  if (script.polls) run.limitPolls(*script.polls);
  auto world = std::make_unique<World>();
  Played played;
  try {
    runGame(*world, run.services(), nullptr);
    ADD_FAILURE() << "the game never ended";
  } catch (const ProgramEnd& end) {
    played.end = end.kind;
  }
  played.victory = run.reachedVictory();
  played.kills = world->state.kills;
  played.shield = world->state.shield;
  played.speedLine = run.speedLine();
  return played;
}

// A busy keyboard: a key at every poll, none of them Esc.
Script busyKeyboard() {
  Script keyboard;
  const Key keys[] = {keys::kSpace, keys::kLeft, "7", keys::kEnter, keys::kUp};
  for (std::int64_t poll = 1; poll <= 2000; ++poll) keyboard.keys.emplace_back(poll, keys[poll % 5]);
  return keyboard;
}

TEST(WatchedReplay, ShowsTheHeadlessReplaysPicturesAndEnd) {
  struct Case {
    const char* name;
    std::string script;
    bool victory;
  };
  const std::vector<Case> cases = {
      {"the break-up", "speed 2\nclock 1234.5\n" + test::noKeysScript(), false},
      {"Esc in play", "speed 1\nclock 50000\nkey 3 left\nkey 40 space\nkey 60 esc\n", false},
      {"the victory, then Esc", test::goldenVictoryScript(), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Script script = parseScriptText(c.script);
    HeadlessFrontEnd headless(script);
    PictureLog headlessPictures(headless);
    const Played expected = play(headlessPictures, script);

    HeadlessFrontEnd keyboard(busyKeyboard());
    PictureLog shown(keyboard);
    ReplayFrontEnd replay(shown, script);
    const Played watched = play(replay, script);

    EXPECT_EQ(watched.end, expected.end);
    EXPECT_EQ(watched.victory, c.victory);
    EXPECT_EQ(expected.victory, c.victory);
    EXPECT_EQ(watched.kills, expected.kills);
    EXPECT_EQ(watched.shield, expected.shield);
    EXPECT_EQ(watched.speedLine, script.speed);
    EXPECT_GT(headlessPictures.pictures.size(), 50u);
    EXPECT_EQ(shown.pictures, headlessPictures.pictures);
  }
}

}  // namespace
}  // namespace wh
