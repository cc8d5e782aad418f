// The paced loop of the real front ends, on a made-up display whose clock moves only when the
// loop sleeps: the frame's pause, waits for a key and for a tick, the cap on pictures shown,
// and the frame log.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "frontends/shared/clip_maker.hpp"
#include "support/clocked_paced_front_end.hpp"
#include "machine/program_end.hpp"

namespace wh {
namespace {

using test::kTick;
constexpr double kRefresh = 0.01;

struct Shown {
  double at;
  std::uint8_t firstPixel;
  bool paused;  // "Paused" over the middle
};

// The banner's frame passes through the middle of the picture's left half.
bool showsPaused(const Framebuffer& picture) { return picture.at(130, 100) != 0; }

// What a display reports of the player's looking away.
enum class Away { Hidden, Shown, FocusLost, FocusGained };

class FakeDisplay final : public test::ClockedPacedFrontEnd {
 public:
  explicit FakeDisplay(Pace pace = Pace{.refreshPeriod = kRefresh}, const std::string& frameLog = "")
      : ClockedPacedFrontEnd(pace, frameLog) {}

  void takeInput(KeyBuffer& keys) override {
    ++inputTaken;
    if (closeAt && clock >= *closeAt) throw ProgramEnd{Ending::Closed};
    while (!typed.empty() && typed.front().first <= clock) {
      const Key& key = typed.front().second;
      if (entering) enter(key, Press::Typed, keys);
      else keys.push(key);
      typed.erase(typed.begin());
    }
    while (!away.empty() && away.front().first <= clock) {
      switch (away.front().second) {
        case Away::Hidden: setHidden(true); break;
        case Away::Shown: setHidden(false); break;
        case Away::FocusLost: setFocused(false); break;
        case Away::FocusGained: setFocused(true); break;
      }
      away.erase(away.begin());
    }
  }

  double nextWake(double at) override {
    return at < ownWake ? ownWake : std::numeric_limits<double>::infinity();
  }

  // Sleeps to the wake, or to the next key typed before it.
  void waitForEvents(double wake, KeyBuffer&) override {
    wakes.push_back(wake);
    if (wakes.size() > 10000) throw std::runtime_error("the loop never stops waiting");
    double until = wake;
    if (!typed.empty()) until = std::min(until, typed.front().first);
    if (!away.empty()) until = std::min(until, away.front().first);
    if (closeAt) until = std::min(until, *closeAt);
    if (!std::isfinite(until)) throw std::runtime_error("a wait for ever");
    clock = std::max(clock, until);
  }

  std::optional<std::size_t> show(const Framebuffer& picture) override {
    const int seen = picture.pixels[0] + (showsPaused(picture) ? 256 : 0);
    if (seen == lastShown) return std::nullopt;  // nothing changed
    lastShown = seen;
    shown.push_back({clock, picture.pixels[0], showsPaused(picture)});
    return 100;
  }

  double ownWake = std::numeric_limits<double>::infinity();
  std::optional<double> closeAt;
  std::vector<std::pair<double, Key>> typed;  // (when, key), in time order
  std::vector<std::pair<double, Away>> away;  // (when, what)
  bool entering = false;  // typed keys go by the loop first, as the real displays' do
  std::vector<double> wakes;
  std::vector<Shown> shown;
  int lastShown = 0;
  int inputTaken = 0;
};

Framebuffer pictureOf(std::uint8_t colour) {
  Framebuffer picture{};
  picture.pixels[0] = colour;
  return picture;
}

class PacedFrontEndTest : public ::testing::Test {
 protected:
  FakeDisplay display;
  FakeDisplay& loop = display;  // the loop is the display's own part
  KeyBuffer keys;
};

TEST_F(PacedFrontEndTest, TheFramesPauseEndsAtItsDeadlineWithTheKeysTypedMeanwhile) {
  display.typed = {{1.01, keys::kUp}, {1.02, keys::kSpace}};
  loop.sleepUntil(1.05, keys);
  EXPECT_DOUBLE_EQ(display.clock, 1.05);
  EXPECT_EQ(keys.take(), keys::kUp);
  EXPECT_EQ(keys.take(), keys::kSpace);
  // It slept: once per key, once to the deadline.
  EXPECT_EQ(display.wakes.size(), 3u);

  // A deadline already passed costs no sleep at all.
  display.wakes.clear();
  loop.sleepUntil(1.0, keys);
  EXPECT_TRUE(display.wakes.empty());
}

TEST_F(PacedFrontEndTest, WaitsWakeForTheHostsOwnDeadlines) {
  display.ownWake = 1.002;  // say, a lone Esc's timeout
  loop.sleepUntil(1.05, keys);
  ASSERT_GE(display.wakes.size(), 2u);
  EXPECT_DOUBLE_EQ(display.wakes.front(), 1.002);
}

TEST_F(PacedFrontEndTest, AWaitForAKeyEndsWithTheFirstKeyAndOnlyThen) {
  display.typed = {{1.5, "a"}, {1.6, "b"}};
  loop.waitForInput(keys);
  EXPECT_DOUBLE_EQ(display.clock, 1.5);
  EXPECT_EQ(keys.take(), "a");
  EXPECT_TRUE(keys.empty());

  // A key already waiting: no sleep.
  keys.push("c");
  display.wakes.clear();
  loop.waitForInput(keys);
  EXPECT_TRUE(display.wakes.empty());
}

TEST_F(PacedFrontEndTest, AWaitForTheNextTickEndsJustPastIt) {
  display.clock = 10 * kTick + 0.001;
  loop.waitForNextTick(10, keys);
  EXPECT_EQ(display.tick(), 11);
  EXPECT_GT(display.clock, 11 * kTick);
  EXPECT_LT(display.clock, 11 * kTick + 0.001);

  // The count moved on already: back at once.
  display.wakes.clear();
  loop.waitForNextTick(10, keys);
  EXPECT_TRUE(display.wakes.empty());
}

TEST_F(PacedFrontEndTest, AClosedDisplayEndsAnyWait) {
  display.closeAt = 1.2;
  EXPECT_THROW(loop.waitForInput(keys), ProgramEnd);
  EXPECT_DOUBLE_EQ(display.clock, 1.2);
  EXPECT_THROW(loop.sleepUntil(2.0, keys), ProgramEnd);
  EXPECT_THROW(loop.waitForNextTick(display.tick(), keys), ProgramEnd);
}

TEST_F(PacedFrontEndTest, PicturesGoOutAtMostOncePerRefreshTheLatestOneWhenItsTurnComes) {
  loop.present(pictureOf(1));  // the first goes at once
  loop.present(pictureOf(2));  // these two wait for the next turn: only the later goes
  loop.present(pictureOf(3));
  ASSERT_EQ(display.shown.size(), 1u);

  loop.sleepUntil(1.05, keys);  // the pause wakes for the turn
  ASSERT_EQ(display.shown.size(), 2u);
  EXPECT_DOUBLE_EQ(display.shown[1].at, 1.0 + kRefresh);
  EXPECT_EQ(display.shown[1].firstPixel, 3);

  // Between waits the game's polls show a picture whose turn has come.
  loop.present(pictureOf(4));
  EXPECT_EQ(display.shown.size(), 3u);
  loop.present(pictureOf(5));
  display.clock += kRefresh;
  loop.pumpEvents(keys);
  ASSERT_EQ(display.shown.size(), 4u);
  EXPECT_EQ(display.shown[3].firstPixel, 5);
  EXPECT_EQ(loop.picture().pixels[0], 5);
}

TEST_F(PacedFrontEndTest, APictureThatChangesNothingLeavesTheTurnFree) {
  loop.present(pictureOf(1));
  display.clock += kRefresh;
  loop.present(pictureOf(1));  // nothing to send
  loop.present(pictureOf(2));  // so this one need not wait
  ASSERT_EQ(display.shown.size(), 2u);
  EXPECT_DOUBLE_EQ(display.shown[1].at, 1.0 + kRefresh);
}

TEST_F(PacedFrontEndTest, AShowAgainWaitsForItsTurnAShowNowDoesNot) {
  loop.present(pictureOf(1));
  display.lastShown = 0;  // the display lost it
  loop.showAgain();
  loop.pumpEvents(keys);
  EXPECT_EQ(display.shown.size(), 1u);
  display.clock += kRefresh;
  loop.pumpEvents(keys);
  EXPECT_EQ(display.shown.size(), 2u);

  display.lastShown = 0;
  loop.showNow();
  EXPECT_EQ(display.shown.size(), 3u);
}

TEST(PacedFrontEnd, InputIsTakenAtMostOncePerPumpIntervalButAPictureStillGoesOut) {
  FakeDisplay display{PacedFrontEnd::Pace{.refreshPeriod = kRefresh, .pumpInterval = 0.001}};
  FakeDisplay& loop = display;
  KeyBuffer keys;
  loop.present(pictureOf(1));  // shown; the next turn is at 1.01
  loop.present(pictureOf(2));
  display.clock = 1.0095;
  loop.pumpEvents(keys);
  display.clock = 1.01;
  loop.pumpEvents(keys);  // too soon for input, but the picture's turn
  EXPECT_EQ(display.inputTaken, 1);
  EXPECT_EQ(display.shown.size(), 2u);
  display.clock = 1.011;
  loop.pumpEvents(keys);
  EXPECT_EQ(display.inputTaken, 2);
}

// The pause: keys go by the loop before they reach the buffer, as the real front ends send them.
class PauseTest : public PacedFrontEndTest {
 protected:
  void SetUp() override {
    display.entering = true;
    keys.clear();
  }
};

TEST_F(PauseTest, PDuringPlayHoldsTheGameAfterTheFramesPauseUntilTheNextPAndNeverReachesIt) {
  loop.sleepUntil(1.0, keys);  // play has begun
  loop.present(pictureOf(3));
  display.typed = {{1.02, "p"}, {1.03, keys::kLeft}, {2.5, "P"}};
  loop.sleepUntil(1.05, keys);
  EXPECT_DOUBLE_EQ(display.clock, 2.5);  // held well past its deadline
  EXPECT_EQ(keys.take(), keys::kLeft);
  EXPECT_TRUE(keys.empty());  // neither p nor P

  // "Paused" went out on a copy of the picture, and went away again on the resume.
  ASSERT_EQ(display.shown.size(), 3u);
  EXPECT_FALSE(display.shown[0].paused);
  EXPECT_TRUE(display.shown[1].paused);
  EXPECT_EQ(display.shown[1].firstPixel, 3);
  EXPECT_FALSE(display.shown[2].paused);
  EXPECT_GE(display.shown[2].at, 2.5);
  EXPECT_FALSE(showsPaused(loop.picture()));
}

TEST_F(PauseTest, AtThePromptPIsTypedLikeAnyOtherKey) {
  display.typed = {{1.1, "p"}};
  loop.waitForInput(keys);
  EXPECT_EQ(keys.take(), "p");
  EXPECT_FALSE(loop.paused());
}

TEST_F(PauseTest, EscEndsAPauseAndGoesToTheGameSoThatItQuitsAtOnce) {
  loop.sleepUntil(1.0, keys);
  display.typed = {{1.01, "p"}, {1.5, keys::kEsc}};
  loop.sleepUntil(1.05, keys);
  EXPECT_DOUBLE_EQ(display.clock, 1.5);
  EXPECT_EQ(keys.take(), keys::kEsc);
}

TEST_F(PauseTest, EscThatReachesAWindowAwayGoesToTheGameToo) {
  loop.sleepUntil(1.0, keys);
  display.away = {{1.01, Away::FocusLost}, {9.0, Away::FocusGained}};  // back at 9 s, had Esc not ended the pause
  display.typed = {{1.5, keys::kEsc}};
  loop.sleepUntil(1.05, keys);
  EXPECT_DOUBLE_EQ(display.clock, 1.5);
  EXPECT_EQ(keys.take(), keys::kEsc);
}

TEST_F(PauseTest, PAndThePauseKeyToggleThePauseDuringPlayOnlyAHeldPsRepeatsDoNothing) {
  using Press = PacedFrontEnd::Press;
  // At the prompt P is typed and the pause key does nothing.
  EXPECT_TRUE(loop.enter("P", Press::Typed, keys));
  loop.pauseKey();
  EXPECT_FALSE(loop.paused());
  keys.clear();

  loop.sleepUntil(1.0, keys);
  EXPECT_FALSE(loop.enter("p", Press::Typed, keys));
  EXPECT_TRUE(loop.paused());
  EXPECT_FALSE(loop.enter("p", Press::Repeated, keys));
  EXPECT_TRUE(loop.paused());
  // A terminal cannot tell: its every P counts.
  EXPECT_FALSE(loop.enter("p", Press::Unmarked, keys));
  EXPECT_FALSE(loop.paused());
  loop.pauseKey();
  EXPECT_TRUE(loop.paused());
  loop.pauseKey();
  EXPECT_FALSE(loop.paused());
  EXPECT_TRUE(keys.empty());
}

TEST_F(PauseTest, TheKeyboardsKeysGoByTheBindingsAGamepadsGoAsTheyAre) {
  using Press = PacedFrontEnd::Press;
  KeyBindings bindings;
  ASSERT_EQ(bindings.bind(Action::Fire, "x").kind, ActionBindings::Problem::Kind::None);
  ASSERT_EQ(bindings.bind(Action::Pause, "F2").kind, ActionBindings::Problem::Kind::None);
  loop.bindKeys(bindings);
  loop.sleepUntil(1.0, keys);
  EXPECT_TRUE(loop.enter("x", Press::Typed, keys));
  EXPECT_FALSE(loop.enter(keys::kSpace, Press::Typed, keys));  // Space does nothing now
  EXPECT_TRUE(loop.enter("p", Press::Typed, keys));             // nor does p pause
  EXPECT_FALSE(loop.paused());
  EXPECT_FALSE(loop.enter(keyboard::functionKey(2), Press::Typed, keys));
  EXPECT_TRUE(loop.paused());
  EXPECT_TRUE(loop.enterGameKey(keys::kSpace, Press::Typed, keys));  // a gamepad's fire
  EXPECT_EQ(keys.take(), keys::kSpace);
  EXPECT_EQ(keys.take(), "p");
  EXPECT_EQ(keys.take(), keys::kSpace);
  EXPECT_TRUE(keys.empty());
}

TEST_F(PauseTest, CSavesAClipDuringPlayUnlessAnActionHasIt) {
  struct Clips : ClipRequests {
    int asked = 0;
    std::string start() override { return ++asked, "Making a clip"; }
    std::string finished() override { return {}; }
  } clips;
  loop.offerClips(&clips);
  loop.sleepUntil(1.0, keys);
  EXPECT_FALSE(loop.enter("c", PacedFrontEnd::Press::Typed, keys));
  EXPECT_EQ(clips.asked, 1);
  KeyBindings bindings;
  ASSERT_EQ(bindings.bind(Action::Fire, "c").kind, ActionBindings::Problem::Kind::None);
  loop.bindKeys(bindings);
  EXPECT_TRUE(loop.enter("C", PacedFrontEnd::Press::Typed, keys));
  EXPECT_EQ(clips.asked, 1);
  EXPECT_EQ(keys.take(), keys::kSpace);
}

// Which of a run of keys reach the buffer, during play or at the prompt; the game takes a key
// where the run says "take".
struct EntryCase {
  const char* name;
  bool atPrompt;
  std::vector<std::pair<Key, PacedFrontEnd::Press>> run;  // key "take": the game takes the oldest
  std::vector<Key> waiting;                           // the buffer after the run
};

// Named, so that the test's name stays the same from build to build.
void PrintTo(const EntryCase& entry, std::ostream* out) { *out << entry.name; }

class KeyEntryTest : public PacedFrontEndTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(KeyEntryTest, RepeatsEnterOnlyWhileNoEarlierCopyWaits) {
  const EntryCase& entry = GetParam();
  if (!entry.atPrompt) loop.sleepUntil(1.0, keys);
  for (const auto& [key, press] : entry.run) {
    if (key == "take") {
      keys.take();
    } else {
      loop.enter(key, press, keys);
    }
  }
  std::vector<Key> waiting;
  while (!keys.empty()) waiting.push_back(keys.take());
  EXPECT_EQ(waiting, entry.waiting);
}

using P = PacedFrontEnd::Press;
const Key kL = keys::kLeft;
const Key kS = keys::kSpace;
INSTANTIATE_TEST_SUITE_P(
    PacedFrontEnd, KeyEntryTest,
    ::testing::Values(
        EntryCase{"AHeldKeysRepeatsQueueNoFurtherThanOne", false,
                  {{kL, P::Typed}, {kL, P::Repeated}, {kL, P::Repeated}}, {kL}},
        EntryCase{"ARepeatEntersOnceTheGameTookTheCopy", false,
                  {{kL, P::Typed}, {kL, P::Repeated}, {"take", P::Typed}, {kL, P::Repeated}, {kL, P::Repeated}},
                  {kL}},
        EntryCase{"ARepeatBehindOtherKeysWaitsOnlyWithoutItsCopy", false,
                  {{kL, P::Typed}, {kS, P::Typed}, {kL, P::Repeated}, {kS, P::Repeated}}, {kL, kS}},
        EntryCase{"AKeyPressedAgainIsNoRepeat", false,
                  {{kL, P::Typed}, {kL, P::Typed}, {kL, P::Typed}}, {kL, kL, kL}},
        EntryCase{"AnUnmarkedKeyLikeTheLastOneInIsARepeat", false,
                  {{kL, P::Unmarked}, {kL, P::Unmarked}, {kL, P::Unmarked}}, {kL}},
        EntryCase{"UnmarkedKeysTakenInTurnStillCount", false,
                  {{kL, P::Unmarked}, {kS, P::Unmarked}, {kL, P::Unmarked}}, {kL, kS, kL}},
        EntryCase{"AnUnmarkedKeyEntersAgainOnceTheGameTookItsCopy", false,
                  {{kL, P::Unmarked}, {"take", P::Typed}, {kL, P::Unmarked}, {kL, P::Unmarked}}, {kL}},
        EntryCase{"AtThePromptEveryUnmarkedKeyIsTyped", true,
                  {{"1", P::Unmarked}, {"1", P::Unmarked}, {"p", P::Unmarked}}, {"1", "1", "p"}},
        EntryCase{"AtThePromptAHeldKeyStillRepeatsOnlyBehindNoCopy", true,
                  {{keys::kBackspace, P::Typed}, {keys::kBackspace, P::Repeated}, {"take", P::Typed},
                   {keys::kBackspace, P::Repeated}},
                  {keys::kBackspace}}),
    [](const ::testing::TestParamInfo<EntryCase>& info) { return std::string(info.param.name); });

TEST_F(PauseTest, AKeyOnAFullBufferIsDroppedAndSaysSo) {
  loop.sleepUntil(1.0, keys);
  for (std::size_t i = 0; i < KeyBuffer::kCapacity; ++i)
    EXPECT_TRUE(loop.enter(keys::kSpace, PacedFrontEnd::Press::Typed, keys));
  EXPECT_FALSE(loop.enter(keys::kUp, PacedFrontEnd::Press::Typed, keys));
  EXPECT_EQ(keys.size(), KeyBuffer::kCapacity);
}

TEST_F(PauseTest, LookingAwayLastsUntilTheDisplayIsShownAndHasTheFocusAgain) {
  loop.sleepUntil(1.0, keys);
  loop.setFocused(false);
  loop.setHidden(true);
  EXPECT_TRUE(loop.paused());
  loop.setFocused(true);
  EXPECT_TRUE(loop.paused());  // still hidden
  loop.setHidden(false);
  EXPECT_FALSE(loop.paused());

  // Esc brings the player back; the same state reported again does not take them away, a
  // change does.
  loop.setHidden(true);
  loop.enter(keys::kEsc, PacedFrontEnd::Press::Typed, keys);
  EXPECT_FALSE(loop.paused());
  loop.setHidden(true);
  EXPECT_FALSE(loop.paused());
  loop.setFocused(false);
  EXPECT_TRUE(loop.paused());
}

TEST_F(PauseTest, AWindowAwayHoldsTheFramesAndTheTicksUntilItIsBack) {
  loop.sleepUntil(1.0, keys);
  display.away = {{1.01, Away::Hidden}, {3.0, Away::Shown}};
  loop.sleepUntil(1.05, keys);
  EXPECT_DOUBLE_EQ(display.clock, 3.0);

  display.away = {{3.01, Away::FocusLost}, {4.0, Away::FocusGained}};
  loop.waitForNextTick(display.tick(), keys);
  EXPECT_DOUBLE_EQ(display.clock, 4.0);
  EXPECT_FALSE(loop.paused());
}

TEST_F(PauseTest, ClosingTheDisplayStillEndsAPausedGame) {
  loop.sleepUntil(1.0, keys);
  display.typed = {{1.01, "p"}};
  display.closeAt = 2.0;
  EXPECT_THROW(loop.sleepUntil(1.05, keys), ProgramEnd);
  EXPECT_DOUBLE_EQ(display.clock, 2.0);
}

std::string contents(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(FrameLog, OneLinePerWaitFrameAndPictureShown) {
  const auto path = std::filesystem::temp_directory_path() /
                    ("walkerhunt-frame-log-" + std::to_string(::getpid()) + ".log");
  {
    FakeDisplay display{PacedFrontEnd::Pace{.refreshPeriod = kRefresh}, path.string()};
    FakeDisplay& loop = display;
    KeyBuffer keys;
    display.typed = {{1.25, "a"}};
    loop.waitForInput(keys);
    loop.present(pictureOf(1));
    loop.sleepUntil(1.3, keys);
    loop.present(pictureOf(1));  // nothing went out: no line
    loop.finish();
  }
  EXPECT_EQ(contents(path), "wait 1.000000\nshow 1.250000 100\nframe 1.250000\n");
  std::filesystem::remove(path);
}

TEST(FrameLog, AKeysLineSaysWhenItArrivedAndWhichPollTookIt) {
  const auto path = std::filesystem::temp_directory_path() /
                    ("walkerhunt-key-log-" + std::to_string(::getpid()) + ".log");
  {
    FakeDisplay display{PacedFrontEnd::Pace{.refreshPeriod = kRefresh}, path.string()};
    FakeDisplay& loop = display;
    KeyBuffer keys;
    loop.sleepUntil(1.0, keys);  // in play, at 1 s
    keys.push("x");              // put there by another (an answer typed again): no line
    loop.enter(keys::kUp, PacedFrontEnd::Press::Typed, keys, 0.25);
    loop.enter(keys::kLeft, PacedFrontEnd::Press::Typed, keys);  // arrives now
    loop.beforePoll(7, keys);
    keys.take();
    loop.beforePoll(8, keys);
    keys.take();
    loop.beforePoll(9, keys);
    keys.take();
    loop.enter(keys::kDown, PacedFrontEnd::Press::Typed, keys, 1.25);
    keys.clear();  // taken without a poll, or dropped: forgotten
    loop.enter(keys::kRight, PacedFrontEnd::Press::Typed, keys, 1.5);
    loop.beforePoll(10, keys);
    loop.beforePoll(11, keys);  // nothing left to take
    loop.finish();
  }
  EXPECT_EQ(contents(path), "frame 1.000000\nkey 0.250000 8\nkey 1.000000 9\nkey 1.500000 10\n");
  std::filesystem::remove(path);
}

// The log's problems wait for the display to be given back (a terminal's alternate screen
// would swallow them): nothing is said meanwhile, and the game goes on.
TEST(FrameLog, AFileThatCannotBeOpenedIsKeptToReportAndTheGameGoesOn) {
  ::testing::internal::CaptureStderr();
  FakeDisplay display{PacedFrontEnd::Pace{.refreshPeriod = kRefresh}, "/nonexistent-directory/frames.log"};
  FakeDisplay& loop = display;
  KeyBuffer keys;
  loop.sleepUntil(1.1, keys);
  EXPECT_DOUBLE_EQ(display.clock, 1.1);
  loop.finish();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(loop.frameLogProblem(),
            "cannot open the frame log /nonexistent-directory/frames.log: No such file or directory");
}

TEST(FrameLog, AWriteThatFailsEndsTheLogAndIsKeptOnce) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  ::testing::internal::CaptureStderr();
  FrameLog log("/dev/full");
  for (int i = 0; i < 3; ++i) log.wait(1.0);  // each is flushed at once
  EXPECT_FALSE(log.enabled());
  log.close();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(log.problem(), "cannot write the frame log /dev/full: No space left on device");
}

}  // namespace
}  // namespace wh
