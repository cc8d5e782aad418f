// A replay watched under its keys, on a fake keyboard over the headless front end: a paused
// replay shows the frames stepped to as the recording played again gives them, and playing on
// from a frame behind the live one is a new run that shows nothing before that frame.
#include "frontends/shared/watched_replay.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "run/headless_front_end.hpp"
#include "run/replay_seek.hpp"
#include "run/play_game.hpp"
#include "run/wrapping_front_end.hpp"
#include "scenario_scripts.hpp"

namespace wh {
namespace {

// Types Space at poll `pauseAt` (once), then one key of `whilePaused` at each wait for the clock,
// and keeps every picture shown with the poll the run stood at.
class FakeKeyboard final : public WrappingFrontEnd {
 public:
  FakeKeyboard(FrontEnd& inner, std::int64_t pauseAt, std::deque<Key> whilePaused)
      : WrappingFrontEnd(inner), pauseAt_(pauseAt), whilePaused_(std::move(whilePaused)) {}

  void present(const Framebuffer& picture) override {
    shown.push_back({poll_, picture});
    WrappingFrontEnd::present(picture);
  }
  void beforePoll(std::int64_t poll, KeyBuffer& keys) override {
    poll_ = poll;
    if (poll == pauseAt_ && !paused_) keys.push(keys::kSpace);
    paused_ = paused_ || poll == pauseAt_;  // once: the run started anew plays on
    WrappingFrontEnd::beforePoll(poll, keys);
  }
  void waitForNextTick(std::int64_t tick, KeyBuffer& keys) override {
    if (paused_ && !whilePaused_.empty()) {
      keys.push(whilePaused_.front());
      whilePaused_.pop_front();
    }
    WrappingFrontEnd::waitForNextTick(tick, keys);
  }

  struct Shown {
    std::int64_t poll;
    Framebuffer picture;
  };
  std::vector<Shown> shown;

 private:
  std::int64_t pauseAt_;
  std::deque<Key> whilePaused_;
  std::int64_t poll_ = 0;
  bool paused_ = false;
};

bool same(const Framebuffer& a, const Framebuffer& b) { return a.pixels == b.pixels; }

TEST(ReplayWatchedUnderControls, StepsShowTheRecordingsFramesAndPlayingOnFromBehindStartsAnew) {
  const Script script = parseScriptText(test::goldenVictoryScript());
  ReplayControls controls(pollsOfGame(script));
  HeadlessFrontEnd headless;
  FakeKeyboard keyboard(headless, 100, {keys::kLeft, keys::kLeft, keys::kRight, keys::kSpace});
  {
    WatchedReplay watched(keyboard, script, controls, 0);
    SessionOptions session;
    session.script = &script;
    try {
      playGame(watched, session);
      ADD_FAILURE() << "played on from frame 99 without starting anew";
    } catch (const ReplayRestart& restart) {
      EXPECT_EQ(restart.poll, 99);
    }
  }
  // The last three pictures: frames 99, 98 and 99 again, stepped to while the run stood at 100.
  ASSERT_GE(keyboard.shown.size(), 3U);
  const auto last = keyboard.shown.end();
  EXPECT_TRUE(same(last[-3].picture, pictureAtPoll(script, 99)));
  EXPECT_TRUE(same(last[-2].picture, pictureAtPoll(script, 98)));
  EXPECT_TRUE(same(last[-1].picture, last[-3].picture));
  EXPECT_EQ(last[-1].poll, 100);
  EXPECT_FALSE(controls.paused());

  // The new run goes unseen to frame 99, and shows from there the frames of the recording.
  keyboard.shown.clear();
  WatchedReplay watched(keyboard, script, controls, 99);
  SessionOptions session;
  session.script = &script;
  session.pollLimit = 101;
  ASSERT_TRUE(playGame(watched, session).result.has_value());
  ASSERT_FALSE(keyboard.shown.empty());
  for (const auto& shown : keyboard.shown) EXPECT_GE(shown.poll, 99);
  EXPECT_TRUE(same(keyboard.shown.back().picture, pictureAtPoll(script, 101)));
}

// Counts the waits for the clock's next tick that reach the front end, and the game's own
// clock waits, from frame `from` on.
class TickWaits final : public WrappingFrontEnd {
 public:
  TickWaits(FrontEnd& inner, std::int64_t from) : WrappingFrontEnd(inner), from_(from) {}
  void beforePoll(std::int64_t poll, KeyBuffer& keys) override {
    poll_ = poll;
    WrappingFrontEnd::beforePoll(poll, keys);
  }
  void waitForNextTick(std::int64_t tick, KeyBuffer& keys) override {
    ++(poll_ < from_ ? before : after);
    WrappingFrontEnd::waitForNextTick(tick, keys);
  }
  void present(const Framebuffer& picture) override {
    shown = picture;
    WrappingFrontEnd::present(picture);
  }
  int before = 0;
  int after = 0;
  Framebuffer shown{};

 private:
  std::int64_t from_;
  std::int64_t poll_ = 0;
};

// The golden game's victory cycles (frames 1379 to 1381) each wait for the clock's next tick;
// watched, a jump into them waits for nothing, and a slower rate waits more of the display's.
TEST(ReplayWatchedUnderControls, TheVictorysClockRunsUnseenAtOnceAndSeenAtTheRate) {
  const Script script = parseScriptText(test::goldenVictoryScript());
  const auto watch = [&](std::int64_t from, int rateDowns) {
    ReplayControls controls(pollsOfGame(script));
    for (int i = 0; i < rateDowns; ++i) controls.press(keys::kDown);
    HeadlessFrontEnd headless;
    TickWaits waits(headless, from > 0 ? from : 1379);
    WatchedReplay watched(waits, script, controls, from);
    SessionOptions session;
    session.script = &script;
    session.pollLimit = 1381;
    EXPECT_TRUE(playGame(watched, session).result.has_value());
    EXPECT_TRUE(same(waits.shown, pictureAtPoll(script, 1381)))
        << "from " << from << ", rate " << controls.rate();
    return waits;
  };
  const TickWaits jumped = watch(1380, 0);
  EXPECT_EQ(jumped.before, 0) << "the unseen victory cycles waited for the display's clock";
  const TickWaits atOne = watch(0, 0);
  const TickWaits atQuarter = watch(0, 2);
  ASSERT_GE(atOne.after, 2) << "the fixture's victory no longer waits for the clock";
  EXPECT_GE(atQuarter.after, 3 * atOne.after);
}

// Counts what the watching asks of the front end below it, and keeps the pictures shown with
// the poll the run stood at.
class CountingFrontEnd final : public WrappingFrontEnd {
 public:
  using WrappingFrontEnd::WrappingFrontEnd;

  void present(const Framebuffer& picture) override {
    shown.push_back({poll, picture});
    WrappingFrontEnd::present(picture);
  }
  void beforePoll(std::int64_t taken, KeyBuffer& keys) override {
    poll = taken;
    WrappingFrontEnd::beforePoll(taken, keys);
  }
  void pumpEvents(KeyBuffer& keys) override {
    ++pumps;
    WrappingFrontEnd::pumpEvents(keys);
  }
  void sleepUntil(double deadline, KeyBuffer& keys) override {
    ++waits;
    WrappingFrontEnd::sleepUntil(deadline, keys);
  }
  void waitForNextTick(std::int64_t tick, KeyBuffer& keys) override {
    ++waits;
    WrappingFrontEnd::waitForNextTick(tick, keys);
  }
  void startTone(int frequency, double seconds) override {
    ++tones;
    WrappingFrontEnd::startTone(frequency, seconds);
  }
  void sayStatus(const std::string& status) override {
    ++statuses;
    WrappingFrontEnd::sayStatus(status);
  }

  std::int64_t poll = 0;
  int pumps = 0, waits = 0, tones = 0, statuses = 0;
  std::vector<FakeKeyboard::Shown> shown;
};

// The golden hunt without its last keys: the victory sequence from frame 1378 on, a tick's
// wait each cycle, until the recording stops at `polls`.
Script endlessVictory(std::int64_t polls) {
  Script script = parseScriptText(test::goldenVictoryScript());
  std::erase_if(script.keys, [](const auto& key) { return key.first >= 1370; });
  script.polls = polls;
  script.recorded.reset();
  return script;
}

// A run unseen to frame 1700, two hundred victory cycles in: it waits for nothing, sounds
// nothing, says its status once and looks at the keyboard only now and then; from frame 1700
// on it shows the pictures the recording gives.
TEST(ReplayWatchedUnderControls, RunsUnseenWithNoWaitsNoTonesAndFewLooksAtTheKeyboard) {
  constexpr std::int64_t kFrom = 1700;
  const Script script = endlessVictory(kFrom + 3);
  HeadlessFrontEnd played;
  SessionOptions playing;
  playing.script = &script;
  playing.pollLimit = kFrom;
  playGame(played, playing);
  ASSERT_FALSE(played.tonesStarted().empty()) << "the game sounds before the frame";

  HeadlessFrontEnd headless;
  CountingFrontEnd counting(headless);
  ReplayControls controls(pollsOfGame(script));
  WatchedReplay watched(counting, script, controls, kFrom);
  SessionOptions session;
  session.script = &script;
  int pumpsUnseen = -1, waitsUnseen = -1, tonesUnseen = -1, statusesUnseen = -1;
  session.polled = [&](const wh::Run&, std::int64_t poll) {
    if (poll != kFrom - 1) return;
    pumpsUnseen = counting.pumps;
    waitsUnseen = counting.waits;
    tonesUnseen = counting.tones;
    statusesUnseen = counting.statuses;
  };
  const PlayedGame watchedGame = playGame(watched, session);
  ASSERT_TRUE(watchedGame.result.has_value());
  EXPECT_TRUE(watchedGame.result->won);
  EXPECT_EQ(watchedGame.polls, kFrom + 3);

  EXPECT_EQ(waitsUnseen, 0);
  EXPECT_EQ(tonesUnseen, 0);
  EXPECT_EQ(statusesUnseen, 1) << "the status of where the watching stood, once";
  EXPECT_GE(pumpsUnseen, 1);
  EXPECT_LE(pumpsUnseen, kFrom / 32);
  EXPECT_GT(counting.waits, 0) << "seen again, the run waits as it plays";

  for (const auto& shown : counting.shown) EXPECT_GE(shown.poll, kFrom);
  // A cycle's picture goes out before its poll: the first shown is frame 1701's.
  ASSERT_GE(counting.shown.size(), 3U);
  for (std::int64_t i = 0; i < 3; ++i)
    EXPECT_TRUE(same(counting.shown[static_cast<std::size_t>(i)].picture, pictureAtPoll(script, kFrom + 1 + i)))
        << "frame " << kFrom + 1 + i;
}

}  // namespace
}  // namespace wh
