// Gamepad directions typed as arrow keys, with a key repeat of their own.
#include <gtest/gtest.h>

#include <vector>

#include "frontends/window/direction_repeat.hpp"

namespace wh::sdl {
namespace {

TEST(DirectionRepeat, TypesAtOnceThenRepeatsAfterTheDelay) {
  DirectionRepeat repeat;
  std::vector<Key> out;
  repeat.hold(kHoldLeft, 10.0, out);
  EXPECT_EQ(out, std::vector<Key>{keys::kLeft});
  EXPECT_DOUBLE_EQ(*repeat.nextDue(), 10.25);

  out.clear();
  repeat.repeat(10.2, out);
  EXPECT_TRUE(out.empty());
  // Then about 30 a second while held.
  for (double t = 10.25; t < 11.25 - 1e-9; t += 0.01) repeat.repeat(t, out);
  EXPECT_GE(out.size(), 29u);
  EXPECT_LE(out.size(), 31u);

  // Held on: nothing new at once. Let go: no more repeats.
  out.clear();
  repeat.hold(kHoldLeft, 11.25, out);
  EXPECT_TRUE(out.empty());
  repeat.hold(0, 11.3, out);
  repeat.repeat(20.0, out);
  EXPECT_TRUE(out.empty());
  EXPECT_FALSE(repeat.nextDue());
}

TEST(DirectionRepeat, ALateCallerGetsOneRepeatPerDirection) {
  DirectionRepeat repeat;
  std::vector<Key> out;
  repeat.hold(kHoldUp | kHoldRight, 0.0, out);
  EXPECT_EQ(out, (std::vector<Key>{keys::kUp, keys::kRight}));
  out.clear();
  repeat.repeat(5.0, out);  // the game was busy for seconds
  EXPECT_EQ(out, (std::vector<Key>{keys::kUp, keys::kRight}));
  out.clear();
  repeat.repeat(5.0, out);
  EXPECT_TRUE(out.empty());
  EXPECT_NEAR(*repeat.nextDue(), 5.0 + DirectionRepeat::kPeriod, 1e-9);
}

TEST(DirectionRepeat, ANewDirectionTypesWhileAnotherIsHeld) {
  DirectionRepeat repeat;
  std::vector<Key> out;
  repeat.hold(kHoldDown, 0.0, out);
  repeat.hold(kHoldDown | kHoldLeft, 0.1, out);
  repeat.hold(kHoldLeft, 0.2, out);
  EXPECT_EQ(out, (std::vector<Key>{keys::kDown, keys::kLeft}));
}

TEST(StickDirections, DeadZoneWithHysteresis) {
  struct Case {
    int x, y;
    std::uint8_t previous, want;
  };
  const std::vector<Case> cases = {
      {0, 0, 0, 0},
      {kStickPress, 0, 0, 0},  // at the edge: not yet
      {kStickPress + 1, 0, 0, kHoldRight},
      {-32768, 0, 0, kHoldLeft},
      {0, -20000, 0, kHoldUp},
      {0, 20000, 0, kHoldDown},
      {20000, 20000, 0, kHoldRight | kHoldDown},
      {10000, 0, 0, 0},                  // inside the press threshold
      {10000, 0, kHoldRight, kHoldRight}, // but once pushed it holds until released further
      {kStickRelease, 0, kHoldRight, 0},
      {-10000, 0, kHoldRight, 0},        // the other side starts from scratch
  };
  for (const Case& c : cases) {
    EXPECT_EQ(stickDirections(c.x, c.y, c.previous), c.want) << c.x << "," << c.y;
  }
}

}  // namespace
}  // namespace wh::sdl
