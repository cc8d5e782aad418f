// A recording watched through the replay front end shows exactly the pictures the headless
// replay of it computes, whatever the keyboard does meanwhile.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/world.hpp"
#include "support/forwarding_front_end.hpp"
#include "run/headless_front_end.hpp"
#include "run/script.hpp"
#include "run/replay_front_end.hpp"
#include "run/play_game.hpp"
#include "run/wrapping_front_end.hpp"
#include "scenario_scripts.hpp"

namespace wh {
namespace {

// Keeps a fingerprint of every picture presented.
class PictureLog final : public WrappingFrontEnd {
 public:
  using WrappingFrontEnd::WrappingFrontEnd;
  void present(const Framebuffer& picture) override {
    // The view only borrows the frame's pixels, so it is hashed at once and just the hash is kept;
    // a long game then costs one number per picture, not a whole frame. The length is the element
    // count, which covers the whole picture as long as a pixel is one byte.
    const std::string_view bytes(reinterpret_cast<const char*>(picture.pixels.data()), picture.pixels.size());
    pictures.push_back(std::hash<std::string_view>{}(bytes));
    WrappingFrontEnd::present(picture);
  }
  // One entry per call of present, in order, so comparing two of these vectors also catches a
  // picture dropped, repeated or out of turn.
  std::vector<std::size_t> pictures;
};

struct Played {
  Ending end = Ending::Closed;
  bool victory = false;
  float kills = 0, shield = 0;
  std::string speedLine;
};

// Hears the game's state as it ends.
struct LastState final : GameWatcher {
  // Each frame overwrites the copy, so once playGame returns it holds the state of the last frame
  // reported.
  void frameEnded(std::int64_t, const World& world, std::optional<Ending>) override { state = world.state; }
  GameState state{};
};

// Plays the script to its end on the given front end and gathers what two runs are compared by.
// The session only points at the script and the watcher, so both must outlive the playGame call.
Played play(FrontEnd& frontEnd, const Script& script) {
  SessionOptions session;
  session.script = &script;
  LastState last;
  session.watcher = &last;
  const PlayedGame game = playGame(frontEnd, session);
  // ADD_FAILURE marks the test failed but does not return, which is why the next lines must cope
  // with an empty result through value_or.
  if (!game.result) ADD_FAILURE() << "the game did not end: " << game.problem;
  Played played;
  played.end = game.result.value_or(GameResult{}).ending;
  played.victory = game.sofar.won;
  played.kills = last.state.kills;
  played.shield = last.state.shield;
  played.speedLine = game.speedLine;
  return played;
}

// A busy keyboard: a key at every poll and at every wait, none of them Esc.
class BusyKeyboard final : public ForwardingFrontEnd {
 public:
  // The remainder picks the key: poll 1 types Left, poll 4 Up, poll 5 Space again.
  void beforePoll(std::int64_t poll, KeyBuffer& keys) override { keys.push(kKeys[poll % 5]); }
  void sleepUntil(double deadline, KeyBuffer& keys) override {
    keys.push(kKeys[++waits_ % 5]);
    ForwardingFrontEnd::sleepUntil(deadline, keys);
  }

 private:
  // The divisor 5 in both methods above is this array's length; change them together.
  static inline const Key kKeys[] = {keys::kSpace, keys::kLeft, "7", keys::kEnter, keys::kUp};
  std::int64_t waits_ = 0;
};

TEST(WatchedReplay, ShowsTheHeadlessReplaysPicturesAndEnd) {
  struct Case {
    const char* name;
    std::string script;
    bool victory;
  };
  // The victory column is checked against both runs, so two runs that go wrong alike still fail.
  const std::vector<Case> cases = {
      {"the break-up", "speed 2\nclock 1234.5\n" + test::noKeysScript(), false},
      {"Esc in play", "speed 1\nclock 50000\nkey 3 left\nkey 40 space\nkey 60 esc\n", false},
      {"the victory, then Esc", test::goldenVictoryScript(), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Script script = parseScriptText(c.script);
    HeadlessFrontEnd headless;
    PictureLog headlessPictures(headless);
    const Played expected = play(headlessPictures, script);

    // The log sits between the replay front end and the keyboard, so it records what the replay
    // passes on for display while the keys typed below travel up to it.
    BusyKeyboard keyboard;
    PictureLog shown(keyboard);
    ReplayFrontEnd replay(shown);
    const Played watched = play(replay, script);

    EXPECT_EQ(watched.end, expected.end);
    EXPECT_EQ(watched.victory, c.victory);
    EXPECT_EQ(expected.victory, c.victory);
    EXPECT_EQ(watched.kills, expected.kills);
    EXPECT_EQ(watched.shield, expected.shield);
    EXPECT_EQ(watched.speedLine, script.speed);
    // Guards the next comparison, which two empty logs would pass; even the shortest script, with
    // Esc at poll 60, must show more than 50 pictures.
    EXPECT_GT(headlessPictures.pictures.size(), 50u);
    EXPECT_EQ(shown.pictures, headlessPictures.pictures);
  }
}


// A game played headless from `script`, with its recording and its trace.
struct Recorded {
  std::string recording, trace;
  std::optional<GameResult> result;
  std::optional<Fault> fault;
};

// Without tracing no sink is attached and the trace stays empty, so comparing two untraced games'
// traces proves nothing. A fault counts as a proper outcome here; only a game with neither result
// nor fault fails.
Recorded record(const Script& script, bool traced) {
  HeadlessFrontEnd frontEnd;
  SessionOptions session;
  session.script = &script;
  StringSink recording, trace;
  session.recording = &recording;
  if (traced) session.trace = &trace;
  const PlayedGame game = playGame(frontEnd, session);
  if (!game.result && !game.fault) ADD_FAILURE() << "the game failed: " << game.problem;
  Recorded played;
  played.result = game.result;
  played.fault = game.fault;
  played.recording = recording.text();
  played.trace = trace.text();
  return played;
}

TEST(Recording, EndsWithHowTheGameEndedAndReplaysToTheSameTraceAndRecording) {
  struct Case {
    const char* name;
    std::string script;
    const char* end;  // the recording's last lines
    bool traced = true;  // a second victory's trace would only make the test slow
  };
  // A victory's frame count stops where the sequence starts: the recording says 1378 although Esc
  // comes at poll 1385.
  const std::vector<Case> cases = {
      {"the break-up", "speed 2\nclock 1234.5\n", "end breakup kills 0 frames 100\n"},
      {"Esc in play", "speed 1\nclock 50000\nkey 3 left\nkey 40 space\nkey 60 esc\n", "end esc kills 0 frames 60\n"},
      {"the victory, then Esc", "clock 43200\n" + test::huntScript(1400) + "key 1385 esc\n",
       "end victory kills 5 frames 1378\n"},
      {"cut short in play", "key 3 left\npolls 100\n", "polls 100\nend cut kills 0 frames 100\n"},
      {"cut short in the victory", "clock 43200\n" + test::huntScript(1382),
       "polls 1382\nend victory kills 5 frames 1378\n", false},
      {"a fault", "speed 1e-35\n", "end fault kills 0 frames 1\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Script script = parseScriptText(c.script);
    const Recorded first = record(script, c.traced);
    // Searching backwards from position 0 can match only there, so this tests that the recording
    // begins with the format line.
    ASSERT_EQ(first.recording.rfind(std::string(kRecordingFormatLine) + ";", 0), 0u);
    const std::string end = c.end;
    // Must be fatal: with a recording shorter than the expected ending, the unsigned subtraction
    // below would wrap and substr would throw.
    ASSERT_GE(first.recording.size(), end.size());
    EXPECT_EQ(first.recording.substr(first.recording.size() - end.size()), end);
    EXPECT_EQ(first.fault.has_value(), !first.result.has_value());

    // The recording is itself a script, so it is parsed and played like the original.
    const Script replay = parseScriptText(first.recording);
    const Recorded again = record(replay, c.traced);
    EXPECT_TRUE(again.trace == first.trace) << "the replay's trace differs";
    EXPECT_EQ(again.recording, first.recording);
    // A faulted game has no result to compare; its end line is covered by the recordings being
    // equal.
    if (first.result) {
      ASSERT_TRUE(again.result.has_value());
      EXPECT_EQ(again.result->ending, first.result->ending);
      EXPECT_EQ(again.result->kills, replay.recorded->kills);
      EXPECT_EQ(again.result->frames, replay.recorded->frames);
    }
  }
}

}  // namespace
}  // namespace wh
