#pragma once
// The game's own time: how long its pauses and tick waits have lasted on the front end's clock,
// so that a picture's time is the time the game showed it, also on the headless front end,
// whose clock moves only when waited on.
#include <algorithm>

#include "machine/services.hpp"
#include "run/wrapping_front_end.hpp"

namespace wh {

class GameClock final : public WrappingFrontEnd {
 public:
  using WrappingFrontEnd::WrappingFrontEnd;

  double seconds() const { return seconds_; }
  // When the picture on the screen now went up: the game time from which a player saw it.
  double shownAt() const { return shownAt_; }

  void present(const Framebuffer& picture) override {
    shownAt_ = seconds_;
    WrappingFrontEnd::present(picture);
  }

  void sleepUntil(double deadline, KeyBuffer& keys) override {
    const double before = monotonicSeconds();
    WrappingFrontEnd::sleepUntil(deadline, keys);
    seconds_ += std::max(0.0, monotonicSeconds() - before);
  }
  void waitForNextTick(std::int64_t tick, KeyBuffer& keys) override {
    const std::int64_t before = ticksSinceMidnight();
    WrappingFrontEnd::waitForNextTick(tick, keys);
    seconds_ += static_cast<double>(dayTick(ticksSinceMidnight() - before)) * kTickSeconds;
  }

 private:
  double seconds_ = 0.0;
  double shownAt_ = 0.0;
};

}  // namespace wh
