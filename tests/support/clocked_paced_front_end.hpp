#pragma once
// The paced loop of the real front ends on a made-up display whose clock moves only when the
// loop sleeps (the display's waitForEvents moves `clock`); the loop's part that a display
// calls on is open to the tests, which drive it as a display's events would.
#include <cmath>
#include <cstdint>
#include <string>

#include "frontends/shared/paced_front_end.hpp"

namespace wh::test {

// The timer's tick on the made-up clock.
inline constexpr double kTick = 0.055;

class ClockedPacedFrontEnd : public PacedFrontEnd {
 public:
  double now() override { return clock; }
  std::int64_t tick() override { return static_cast<std::int64_t>(std::floor(clock / kTick)); }
  double secondsToNextTick() override { return static_cast<double>(tick() + 1) * kTick - clock; }

  void startTone(int, double) override {}

  using PacedFrontEnd::bindKeys;
  using PacedFrontEnd::enter;
  using PacedFrontEnd::enterGameKey;
  using PacedFrontEnd::flashNote;
  using PacedFrontEnd::frameLogProblem;
  using PacedFrontEnd::inVictory;
  using PacedFrontEnd::noteAndStatus;
  using PacedFrontEnd::noteBeside;
  using PacedFrontEnd::pauseKey;
  using PacedFrontEnd::paused;
  using PacedFrontEnd::picture;
  using PacedFrontEnd::setFocused;
  using PacedFrontEnd::setHidden;
  using PacedFrontEnd::showAgain;
  using PacedFrontEnd::showNow;

  double clock = 1.0;

 protected:
  ClockedPacedFrontEnd(Pace pace, const std::string& frameLog) : PacedFrontEnd(pace, frameLog) {}

 private:
  void finishDisplay() override {}
};

}  // namespace wh::test
