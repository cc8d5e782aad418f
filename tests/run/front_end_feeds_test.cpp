// What the run feeds the game in place of the player: the last answer typed again ahead of
// the keyboard, and a script's line, keys and clock, with the keyboard only quitting a replay.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <utility>
#include <string>
#include <vector>

#include "support/forwarding_front_end.hpp"
#include "run/headless_front_end.hpp"
#include "run/replay_front_end.hpp"
#include "run/run.hpp"
#include "run/script.hpp"
#include "run/script_feed.hpp"
#include "support/rig.hpp"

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
    wh::Run run(keyboard);
    run.typeAhead(c.last);
    EXPECT_FLOAT_EQ(run.services().inputNumber("Speed, 1 is default"), c.value);
    EXPECT_EQ(run.speedLine(), c.line);
  }
}

TEST(TypedAhead, ShowsTheAnswerAsTypedBeforeTheFirstWait) {
  test::TypingFrontEnd keyboard({keys::kEnter});
  ScriptFeed typed(keyboard);
  typed.typeAhead("0.5");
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

TEST(ScriptFeed, TypesTheSpeedLineOneKeyAtATimeThenEnterAlone) {
  HeadlessFrontEnd frontEnd;
  ScriptFeed feed(frontEnd);
  Script script;
  script.speed = "ab";
  feed.play(script);
  KeyBuffer keys;
  feed.waitForInput(keys);
  EXPECT_EQ(keys.size(), 1u);
  feed.waitForInput(keys);
  feed.waitForInput(keys);
  feed.waitForInput(keys);  // the line is typed; Enter from now on
  EXPECT_EQ(keys.take(), "a");
  EXPECT_EQ(keys.take(), "b");
  EXPECT_EQ(keys.take(), keys::kEnter);
  EXPECT_EQ(keys.take(), keys::kEnter);
}

// A keyboard under a replay: keys typed at some polls, which must never reach the game.
class NoisyKeyboard final : public ForwardingFrontEnd {
 public:
  explicit NoisyKeyboard(std::map<std::int64_t, Key> keys) : keys_(std::move(keys)) {}
  void beforePoll(std::int64_t poll, KeyBuffer& keys) override {
    if (const auto key = keys_.find(poll); key != keys_.end()) keys.push(key->second);
  }

 private:
  std::map<std::int64_t, Key> keys_;
};

TEST(ReplayFrontEnd, TheRecordingsKeysReachTheGameAtTheirPollsTheKeyboardsNever) {
  NoisyKeyboard keyboard({{1, keys::kSpace}, {2, "x"}, {3, keys::kRight}, {4, keys::kUp}});
  ReplayFrontEnd replay(keyboard);
  wh::Run run(replay);
  run.feed(parseScriptText("speed 0.5\nclock 3600\nkey 2 left\nkey 3 up\nkey 3 space\n"));
  Services& services = run.services();
  EXPECT_FLOAT_EQ(services.inputNumber("Speed, 1 is default"), 0.5f);
  std::vector<Key> taken;
  for (int poll = 1; poll <= 6; ++poll) {
    taken.push_back(services.pollKey());
    services.pause(70000.0f);
  }
  EXPECT_EQ(taken, (std::vector<Key>{"", keys::kLeft, keys::kUp, keys::kSpace, "", ""}));
}

TEST(ReplayFrontEnd, EscOnTheKeyboardQuits) {
  NoisyKeyboard keyboard({{3, keys::kEsc}});
  ReplayFrontEnd replay(keyboard);
  wh::Run run(replay);
  run.feed(parseScriptText("key 1 space\n"));
  Services& services = run.services();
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

// A front end whose clock stands at an arbitrary tick of the day until it is waited on.
class TickingClock final : public ForwardingFrontEnd {
 public:
  explicit TickingClock(std::int64_t tick) : tick(tick) {}
  std::int64_t ticksSinceMidnight() override { return tick; }
  void waitForNextTick(std::int64_t waited, KeyBuffer&) override {
    if (waited == tick) tick = (tick + 1) % kTicksPerDay;
  }
  std::int64_t tick;
};

TEST(ScriptFeed, TheClockStartsAtTheScriptsReadingAndRunsOnAsTheFrontEndsDoes) {
  struct Case {
    const char* name;
    std::int64_t frontEndTick;
  };
  for (const Case c : {Case{"in the morning", 1000}, Case{"just before midnight", kTicksPerDay - 2}}) {
    SCOPED_TRACE(c.name);
    TickingClock clock(c.frontEndTick);
    ScriptFeed feed(clock);
    feed.play(parseScriptText("clock 3600\n"));
    const std::int64_t start = std::llround(3600.0 / kTickSeconds);
    EXPECT_EQ(feed.ticksSinceMidnight(), start);
    clock.tick = (clock.tick + 18) % kTicksPerDay;  // a second goes by
    EXPECT_EQ(feed.ticksSinceMidnight(), start + 18);
    KeyBuffer keys;
    feed.waitForNextTick(start + 18, keys);
    EXPECT_EQ(feed.ticksSinceMidnight(), start + 19);
    feed.waitForNextTick(start + 18, keys);  // gone already: no wait
    EXPECT_EQ(feed.ticksSinceMidnight(), start + 19);
  }
}

TEST(ScriptFeed, TheClockPassesMidnight) {
  TickingClock clock(500);
  wh::Run run(clock);
  run.feed(parseScriptText("clock 86399.94\n"));
  Services& services = run.services();
  EXPECT_EQ(services.secondsNow(), static_cast<float>((kTicksPerDay - 1) * kTickSeconds));
  services.waitForClockPast(services.secondsNow());
  EXPECT_EQ(services.secondsNow(), 0.0f);
}

TEST(ScriptFeed, NothingToFeedPassesTheFrontEndThrough) {
  TickingClock clock(1234);
  ScriptFeed feed(clock);
  EXPECT_EQ(feed.ticksSinceMidnight(), 1234);
  KeyBuffer keys;
  feed.waitForInput(keys);
  EXPECT_EQ(keys.take(), keys::kEnter);  // the headless front end's own answer
}

}  // namespace
}  // namespace wh
