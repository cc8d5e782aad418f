// The tick clock and its midnight, the frame pause, the tone queue.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "support/forwarding_front_end.hpp"
#include "support/rig.hpp"

namespace wh::test {
namespace {

Script at(double seconds) {
  Script script;
  script.clock = seconds;
  return script;
}

// The tick the game's clock reads.
std::int64_t clockTick(Rig& rig) { return std::llround(rig.services.secondsNow() / kTickSeconds); }

TEST(Clock, CountsWholeTicksSinceMidnight) {
  Rig rig(at(43200.0));
  const std::int64_t tick = std::llround(43200.0 / kTickSeconds);
  EXPECT_EQ(clockTick(rig), tick);
  EXPECT_EQ(rig.services.secondsNow(), static_cast<float>(tick * kTickSeconds));

  // A wait for the reading plus 0.01 s lasts exactly one tick.
  const float t0 = rig.services.secondsNow();
  rig.services.waitForClockPast(t0 + 0.01f);
  EXPECT_EQ(clockTick(rig), tick + 1);
  EXPECT_GT(rig.services.secondsNow(), t0 + 0.01f);

  // A reading already passed needs no wait.
  rig.services.waitForClockPast(t0);
  EXPECT_EQ(clockTick(rig), tick + 1);
}

TEST(Clock, AWaitAcrossMidnightEnds) {
  Rig rig(at((kTicksPerDay - 1) * kTickSeconds));
  EXPECT_EQ(clockTick(rig), kTicksPerDay - 1);
  const float t0 = rig.services.secondsNow();
  EXPECT_GT(t0, 86399.0f);
  rig.services.waitForClockPast(t0 + 0.01f);
  EXPECT_EQ(clockTick(rig), 0);
  EXPECT_EQ(rig.services.secondsNow(), 0.0f);

  Rig late(at(86399.99));  // nearer the next midnight than the last tick of the day
  EXPECT_EQ(late.frontEnd.ticksSinceMidnight(), std::llround(86399.99 / kTickSeconds) % kTicksPerDay);
}

TEST(Pause, WaitsWholeStepsAndAlwaysShowsThePicture) {
  const std::pair<float, double> cases[] = {
      {70000.0f, 70000.0},     {70000.0f / 3.0f, 23333.0}, {1.0f, 1.0},
      {0.5f, 0.0},             {0.0f, 0.0},                {-70000.0f, 0.0},
      {1e30f, kMaxPauseSteps}, {INFINITY, kMaxPauseSteps}, {NAN, 0.0},
  };
  for (const auto& [steps, whole] : cases) {
    SCOPED_TRACE(steps);
    Rig rig;
    rig.services.plotPoint(1, 1, 2);
    rig.services.pause(steps);
    EXPECT_DOUBLE_EQ(rig.frontEnd.monotonicSeconds(), whole * kPauseStepSeconds);
    EXPECT_EQ(rig.frontEnd.presents(), 1);
  }
  EXPECT_DOUBLE_EQ(70000.0 * kPauseStepSeconds, 0.05);  // speed 1: 20 frames a second
}

// A clock that moves only when told to, and a sleep that notes where it was asked to end.
class SteppedClock final : public ForwardingFrontEnd {
 public:
  
  double monotonicSeconds() override { return now; }
  void sleepUntil(double deadline, KeyBuffer&) override {
    deadlines.push_back(deadline);
    now = std::max(now, deadline + wakeUp);
  }
  double now = 100.0;
  double wakeUp = 0.0;
  std::vector<double> deadlines;
};

TEST(Pause, KeepsASteadyScheduleAndStartsAfreshWhenBehind) {
  SteppedClock clock;
  Services services(clock);
  const double frame = 70000.0 * kPauseStepSeconds;
  clock.wakeUp = 0.0003;  // a sleep overshoots a little
  services.pause(70000.0f);
  clock.now += 0.002;  // the next frame's own work
  services.pause(70000.0f);
  services.pause(70000.0f);
  // The frame's work and the wake-up are absorbed: each pause ends one frame after the last.
  ASSERT_EQ(clock.deadlines.size(), 3u);
  EXPECT_DOUBLE_EQ(clock.deadlines[0], 100.0 + frame);
  EXPECT_DOUBLE_EQ(clock.deadlines[1], 100.0 + 2 * frame);
  EXPECT_DOUBLE_EQ(clock.deadlines[2], 100.0 + 3 * frame);

  // A game that fell behind (a long prompt, a dragged window) does not race to catch up.
  clock.now += 5.0;
  services.pause(70000.0f);
  EXPECT_DOUBLE_EQ(clock.deadlines[3], clock.deadlines[2] + 0.0003 + 5.0 + frame);
}

TEST(Tones, DurationsInThirtySecondsOfATick) {
  const std::pair<float, int> cases[] = {
      {0.03f, 1}, {0.0f, 1}, {-4.0f, 1}, {0.05f, 2}, {1.0f, 32}, {2.5f, 80}, {0.046875f, 2},
  };
  for (const auto& [duration, steps] : cases) {
    Rig rig;
    ServiceLog log;
    rig.services.logInto(&log);
    rig.services.playTone(100, duration);
    ASSERT_EQ(rig.frontEnd.tonesStarted().size(), 1u);
    EXPECT_EQ(rig.frontEnd.tonesStarted()[0].first, 100);
    EXPECT_DOUBLE_EQ(rig.frontEnd.tonesStarted()[0].second, steps / 32.0 * kTickSeconds) << duration;
    ASSERT_EQ(log.tones.size(), 1u);
    EXPECT_EQ(log.tones[0].duration, duration);
  }
}

TEST(Tones, BelowThirtySevenHertzIsABadArgument) {
  Rig rig;
  rig.services.playTone(37, 1.0f);
  try {
    rig.services.playTone(36, 1.0f);
    ADD_FAILURE();
  } catch (const Fault& fault) {
    EXPECT_EQ(fault.message(), "Error 5 in playTone");
  }
}

TEST(Tones, AFullQueueWaitsForItsOldestTone) {
  Rig rig;
  for (int i = 0; i < 32; ++i) rig.services.playTone(100, 1.0f);
  EXPECT_EQ(rig.frontEnd.monotonicSeconds(), 0.0);  // 32 wait without blocking
  rig.services.playTone(200, 1.0f);
  EXPECT_DOUBLE_EQ(rig.frontEnd.monotonicSeconds(), kTickSeconds);  // the first one ended
  rig.services.playTone(300, 1.0f);
  EXPECT_DOUBLE_EQ(rig.frontEnd.monotonicSeconds(), 2 * kTickSeconds);

  // Once the queue has played out, nothing waits.
  rig.frontEnd.sleepUntil(100.0, rig.services.keys());
  for (int i = 0; i < 32; ++i) rig.services.playTone(100, 0.03f);
  EXPECT_EQ(rig.frontEnd.monotonicSeconds(), 100.0);
  EXPECT_EQ(rig.frontEnd.tonesStarted().size(), 66u);
}

}  // namespace
}  // namespace wh::test
