#include "frontends/shared/paced_loop.hpp"

#include <algorithm>
#include <limits>

#include "frontends/shared/pause_banner.hpp"
#include "machine/system_clock.hpp"

namespace wh {
namespace {

constexpr double kNever = std::numeric_limits<double>::infinity();
// A tick's wait ends a little past the tick, so as not to wake just before it.
constexpr double kPastTick = 0.0005;

}  // namespace

double PacedLoop::Host::now() { return monotonicNow(); }
std::int64_t PacedLoop::Host::tick() { return ticksSinceMidnightNow(); }
double PacedLoop::Host::secondsToNextTick() { return secondsUntilNextTick(); }
double PacedLoop::Host::nextWake(double) { return kNever; }

PacedLoop::PacedLoop(Host& host, Pace pace, const std::string& frameLogPath)
    : host_(host), pace_(pace), log_(frameLogPath), nextShow_(-kNever), lastPump_(-kNever) {}

void PacedLoop::present(const Framebuffer& picture) {
  held_ = picture;
  pending_ = true;
  showIfDue(host_.now());
}

void PacedLoop::pump(KeyBuffer& keys) {
  const double now = host_.now();
  if (now - lastPump_ < pace_.pumpInterval) {
    showIfDue(now);
    return;
  }
  takeInputAndShowDue(keys);
}

void PacedLoop::sleepUntil(double deadline, KeyBuffer& keys) {
  typing_ = false;
  log_.frame(host_.now());
  waitUntil(deadline, keys, [] { return false; });
  holdWhilePaused(keys);
}

void PacedLoop::waitForInput(KeyBuffer& keys) {
  typing_ = true;
  log_.wait(host_.now());
  waitUntil(kNever, keys, [&keys] { return !keys.empty(); });
}

void PacedLoop::waitForNextTick(std::int64_t tick, KeyBuffer& keys) {
  typing_ = false;
  const auto moved = [this, tick] { return host_.tick() != tick; };
  // One tick at a time, should the wall clock be set meanwhile.
  while (!moved()) waitUntil(host_.now() + host_.secondsToNextTick() + kPastTick, keys, moved);
  holdWhilePaused(keys);
}

bool PacedLoop::enter(const Key& key, Press press, KeyBuffer& keys) {
  if (!typing_) {
    if (key == "p" || key == "P") {
      if (press != Press::Repeated) togglePause();
      return false;
    }
    // A key that reaches the display shows the player is at it, whatever the focus last said.
    if (key == keys::kEsc && paused()) {
      playerPaused_ = false;
      away_ = false;
      pending_ = true;  // the picture without "Paused"
    }
  }
  const bool repeat =
      press == Press::Repeated || (press == Press::Unmarked && !typing_ && key == lastEntered_);
  if (!(repeat ? keys.pushRepeat(key) : keys.push(key))) return false;
  lastEntered_ = key;
  return true;
}

void PacedLoop::pauseKey() {
  if (!typing_) togglePause();
}

void PacedLoop::setHidden(bool hidden) {
  if (hidden == hidden_) return;
  hidden_ = hidden;
  lookedAway(hidden_ || !focused_);
}

void PacedLoop::setFocused(bool focused) {
  if (focused == focused_) return;
  focused_ = focused;
  lookedAway(hidden_ || !focused_);
}

void PacedLoop::togglePause() {
  playerPaused_ = !playerPaused_;
  pending_ = true;
}

void PacedLoop::lookedAway(bool away) {
  if (away == away_) return;
  away_ = away;
  pending_ = true;
}

// The game stands still between two frames; the frame after starts its schedule afresh, as
// after any wait longer than a frame.
void PacedLoop::holdWhilePaused(KeyBuffer& keys) {
  waitUntil(kNever, keys, [this] { return !paused(); });
}

void PacedLoop::showNow() { show(host_.now()); }

template <typename Done>
void PacedLoop::waitUntil(double until, KeyBuffer& keys, Done done) {
  for (;;) {
    takeInputAndShowDue(keys);
    if (done()) return;
    const double now = host_.now();
    if (now >= until) return;
    double wake = std::min(until, host_.nextWake(now));
    if (pending_) wake = std::min(wake, nextShow_);
    host_.waitForEvents(wake, keys);
  }
}

void PacedLoop::takeInputAndShowDue(KeyBuffer& keys) {
  host_.takeInput(keys);
  const double now = host_.now();
  showIfDue(now);
  lastPump_ = now;
}

void PacedLoop::showIfDue(double now) {
  if (pending_ && now >= nextShow_) show(now);
}

void PacedLoop::show(double now) {
  pending_ = false;
  // The banner goes on a copy: the game's own picture stays as it drew it.
  const bool banner = paused() && !typing_;
  std::optional<std::size_t> bytes;
  if (banner) {
    Framebuffer marked = held_;
    drawPauseBanner(marked);
    bytes = host_.show(marked);
  } else {
    bytes = host_.show(held_);
  }

  if (!bytes) return;
  nextShow_ = now + pace_.refreshPeriod;
  log_.show(now, *bytes);
}

}  // namespace wh
