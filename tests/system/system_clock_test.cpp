// The real clocks used by the window and terminal front ends.
#include <gtest/gtest.h>

#include <cmath>

#include "machine/services.hpp"
#include "system/system_clock.hpp"

namespace wh::test {
namespace {

TEST(SystemClock, ReadingsLieInTheirRanges) {
  const std::int64_t tick = ticksSinceMidnightNow();
  EXPECT_GE(tick, 0);
  EXPECT_LT(tick, kTicksPerDay);
  const double wait = secondsUntilNextTick();
  EXPECT_GE(wait, 0.0);
  EXPECT_LE(wait, kTickSeconds);
}

TEST(SystemClock, SleepsUntilTheDeadline) {
  const double deadline = monotonicNow() + 0.005;
  EXPECT_TRUE(sleepUntilMonotonic(deadline));
  EXPECT_GE(monotonicNow(), deadline);
  EXPECT_TRUE(sleepUntilMonotonic(monotonicNow() - 1.0));  // a deadline passed returns at once
  EXPECT_TRUE(sleepUntilMonotonic(-5.0));
  EXPECT_FALSE(sleepUntilMonotonic(INFINITY));
}

}  // namespace
}  // namespace wh::test
