// What reaches the game's key buffer from the front ends around the real one: the last
// answer typed again ahead of the keyboard, and a recording's keys in place of the keyboard's.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "frontends/headless/headless_front_end.hpp"
#include "run/script.hpp"
#include "run/replay_front_end.hpp"
#include "run/run.hpp"
#include "run/typed_ahead_front_end.hpp"
#include "rig.hpp"

namespace wh {
namespace {

TEST(TypedAhead, TheLastAnswerComesFirstAndCanBeEdited) {
  struct Case {
    std::string last;
    std::vector<Key> keyboard;
    std::string line;
    float value;
  };
  const std::vector<Case> cases = {
      {"2.5", {keys::kEnter}, "2.5", 2.5f},                              // Enter alone repeats it
      {"2.5", {keys::kBackspace, "7", keys::kEnter}, "2.7", 2.7f},       // or it is changed
      {"4", {keys::kEsc, "1", keys::kEnter}, "1", 1.0f},                 // or cleared
      {"", {"3", keys::kEnter}, "3", 3.0f},                              // the first game
      {"0.00000000000000000001", {"9", keys::kEnter}, "0.000000000000000000019", 1.9e-20f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.last);
    test::TypingFrontEnd keyboard(c.keyboard);
    TypedAheadFrontEnd typed(keyboard, c.last);
    wh::Run run(typed);
    EXPECT_FLOAT_EQ(run.services().inputNumber("Speed, 1 is default"), c.value);
    EXPECT_EQ(run.speedLine(), c.line);
  }
}

TEST(TypedAhead, ShowsTheAnswerAsTypedBeforeTheFirstWait) {
  test::TypingFrontEnd keyboard({keys::kEnter});
  TypedAheadFrontEnd typed(keyboard, "0.5");
  Services services(typed);
  services.inputNumber("Speed, 1 is default");
  ASSERT_EQ(keyboard.seenAtWait.size(), 1u);
  // "Speed, 1 is default? " fills columns 1 to 21; the answer follows, then the cursor.
  test::Rig rig;
  rig.services.printText("0.5");
  for (int column = 22; column <= 24; ++column)
    EXPECT_EQ(test::cell(keyboard.seenAtWait[0], 1, column), test::cell(rig.services.framebuffer(), 1, column - 21));
  EXPECT_EQ(test::cell(keyboard.seenAtWait[0], 1, 25), test::solidCell(15));
}

// The keyboard under a replay: keys typed at some polls, which must never reach the game.
Script keyboardNoise(std::vector<std::pair<std::int64_t, Key>> keys) {
  Script noise;
  noise.keys = std::move(keys);
  return noise;
}

TEST(ReplayFrontEnd, TheRecordingsKeysReachTheGameAtTheirPollsTheKeyboardsNever) {
  HeadlessFrontEnd keyboard(keyboardNoise({{1, keys::kSpace}, {2, "x"}, {3, keys::kRight}, {4, keys::kUp}}));
  const Script recording = parseScriptText("speed 0.5\nclock 3600\nkey 2 left\nkey 3 up\nkey 3 space\n");
  ReplayFrontEnd replay(keyboard, recording);
  Services services(replay);
  EXPECT_FLOAT_EQ(services.inputNumber("Speed, 1 is default"), 0.5f);
  std::vector<Key> taken;
  for (int poll = 1; poll <= 6; ++poll) {
    taken.push_back(services.pollKey());
    services.pause(70000.0f);
  }
  EXPECT_EQ(taken, (std::vector<Key>{"", keys::kLeft, keys::kUp, keys::kSpace, "", ""}));
}

TEST(ReplayFrontEnd, EscOnTheKeyboardQuits) {
  HeadlessFrontEnd keyboard(keyboardNoise({{3, keys::kEsc}}));
  ReplayFrontEnd replay(keyboard, parseScriptText("key 1 space\n"));
  Services services(replay);
  services.inputNumber("Speed, 1 is default");
  EXPECT_EQ(services.pollKey(), keys::kSpace);
  EXPECT_EQ(services.pollKey(), "");
  try {
    services.pollKey();
    ADD_FAILURE() << "Esc on the keyboard did not end the replay";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.ending, Ending::Closed);
  }
}

TEST(ReplayFrontEnd, TheClockStartsAtTheRecordingsReadingAndRunsAtTheRealPace) {
  HeadlessFrontEnd keyboard(Script{});
  ReplayFrontEnd replay(keyboard, parseScriptText("clock 3600\n"));
  const std::int64_t start = std::llround(3600.0 / kTickSeconds);
  EXPECT_EQ(replay.ticksSinceMidnight(), start);
  KeyBuffer keys;
  keyboard.sleepUntil(keyboard.monotonicSeconds() + 1.0, keys);  // a second goes by
  EXPECT_EQ(replay.ticksSinceMidnight(), start + 18);
  replay.waitForNextTick(start + 18, keys);
  EXPECT_EQ(replay.ticksSinceMidnight(), start + 19);
  replay.waitForNextTick(start + 18, keys);  // gone already: no wait
  EXPECT_EQ(replay.ticksSinceMidnight(), start + 19);
}

TEST(ReplayFrontEnd, TheClockPassesMidnight) {
  HeadlessFrontEnd keyboard(Script{});
  ReplayFrontEnd replay(keyboard, parseScriptText("clock 86399.94\n"));
  Services services(replay);
  EXPECT_EQ(replay.ticksSinceMidnight(), kTicksPerDay - 1);
  services.waitForClockPast(services.secondsNow());
  EXPECT_EQ(replay.ticksSinceMidnight(), 0);
}

}  // namespace
}  // namespace wh
