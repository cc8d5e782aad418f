// The tick clock, the tone queue and the random numbers.
#include <algorithm>
#include <bit>
#include <cmath>

#include "machine/services.hpp"

namespace wh {

double Services::secondsOfTick(std::int64_t tick) const { return static_cast<double>(tick) * kTickSeconds; }

float Services::secondsNow() {
  const double seconds = secondsOfTick(frontEnd_.ticksSinceMidnight());
  if (watcher_) watcher_->clockRead(seconds);
  return static_cast<float>(seconds);
}

void Services::waitForClockPast(float reading) {
  frontEnd_.waitBegins(Wait::TickWait);
  for (;;) {
    const std::int64_t tick = frontEnd_.ticksSinceMidnight();
    const float now = static_cast<float>(secondsOfTick(tick));
    // Past the reading, or the count restarted at midnight meanwhile.
    if (now > reading || now < reading - 1.0f) break;
    frontEnd_.waitForNextTick(tick, keys_);
  }
  if (watcher_) watcher_->waitBegins(Wait::TickWait);
}

void Services::playTone(int frequency, float duration) {
  if (frequency < kLowestTone) fault(5, "playTone");
  // Whole steps of 1/32 tick, at least one; a day's worth at most.
  const double wanted = std::round(static_cast<double>(duration) * kToneStepsPerTick);
  const double steps = std::clamp(std::isnan(wanted) ? 1.0 : wanted, 1.0,
                                  static_cast<double>(kTicksPerDay) * kToneStepsPerTick);
  const double seconds = steps / kToneStepsPerTick * kTickSeconds;

  double now = frontEnd_.monotonicSeconds();
  while (!toneEnds_.empty() && toneEnds_.front() <= now) toneEnds_.pop_front();
  if (toneEnds_.size() >= kToneQueueLength) {
    // The queue is full: wait for the oldest tone to end.
    frontEnd_.sleepUntil(toneEnds_.front(), keys_);
    now = std::max(frontEnd_.monotonicSeconds(), toneEnds_.front());
    while (!toneEnds_.empty() && toneEnds_.front() <= now) toneEnds_.pop_front();
  }
  const double start = toneEnds_.empty() ? now : std::max(now, toneEnds_.back());
  toneEnds_.push_back(start + seconds);
  frontEnd_.startTone(frequency, seconds);
  if (log_) log_->tones.push_back(ToneRecord{frequency, duration});
}

// The generator is seeded with the seed in thousandths, so that clock readings one tick apart
// (55 ms) start different sequences; seed 1, the ridge's, keeps the ridge on the screen.
void Services::seedRandom(float seed) {
  const double thousandths = std::nearbyint(static_cast<double>(seed) * 1000.0);
  const auto wrapped = std::isfinite(thousandths) && std::fabs(thousandths) < 0x1p62
                           ? static_cast<std::int64_t>(thousandths)
                           : std::int64_t{0};
  random_.reseed(static_cast<std::uint32_t>(wrapped));
}

}  // namespace wh
