#include "frontends/shared/watched_replay.hpp"

#include <cmath>

#include "run/replay_seek.hpp"
#include "machine/program_end.hpp"
#include "machine/services.hpp"

namespace wh {
namespace {

// While running unseen, the keyboard is looked at once in this many calls: every millisecond
// or so, and not every frame.
constexpr int kFramesBetweenPumps = 64;

}  // namespace

WatchedReplay::WatchedReplay(FrontEnd& inner, const Script& script, ReplayControls& controls,
                             std::int64_t from)
    : WrappingFrontEnd(inner), script_(script), controls_(controls), from_(from) {
  controls_.reached(0);
  rate_ = controls_.rate();
  base_ = WrappingFrontEnd::monotonicSeconds();
  virtualBase_ = base_;
  tickBase_ = WrappingFrontEnd::ticksSinceMidnight();
  virtualTickBase_ = static_cast<double>(tickBase_);
  WrappingFrontEnd::sayStatus(controls_.status());
}

void WatchedReplay::rebase() {
  const double real = WrappingFrontEnd::monotonicSeconds();
  virtualBase_ += (real - base_) * rate_;
  base_ = real;
  const std::int64_t realTick = WrappingFrontEnd::ticksSinceMidnight();
  virtualTickBase_ = virtualTicksAt(realTick);
  tickBase_ = realTick;
  rate_ = controls_.rate();
}

double WatchedReplay::monotonicSeconds() {
  return virtualBase_ + (WrappingFrontEnd::monotonicSeconds() - base_) * rate_;
}

// The ticks run at the rate too, counted from the front end's own: the victory's waits for
// the clock keep the chosen pace.
double WatchedReplay::virtualTicksAt(std::int64_t realTick) const {
  return virtualTickBase_ + static_cast<double>(dayTick(realTick - tickBase_)) * rate_;
}

std::int64_t WatchedReplay::ticksSinceMidnight() {
  const double ticks = std::floor(virtualTicksAt(WrappingFrontEnd::ticksSinceMidnight()));
  return dayTick(static_cast<std::int64_t>(ticks));
}

void WatchedReplay::present(const Framebuffer& picture) {
  held_ = picture;
  if (!forwarding()) WrappingFrontEnd::present(picture);
}

void WatchedReplay::obey() {
  while (!typed_.empty()) {
    switch (controls_.press(typed_.take())) {
      case ReplayControls::Act::Quit:
        // The watching stops where it stands, as a run cut short: the end screen follows.
        throw ProgramEnd{Ending::Limit};
      case ReplayControls::Act::Seek:
        if (controls_.target() < controls_.live() || controls_.target() == 0)
          throw ReplayRestart{controls_.target()};
        from_ = controls_.target();  // ahead of the live run: it runs on unseen to there
        break;
      case ReplayControls::Act::Show:
        WrappingFrontEnd::present(pictureAtPoll(script_, controls_.shown(), [this] { WrappingFrontEnd::busy(); }));
        shownStepped_ = true;
        break;
      case ReplayControls::Act::None:
        break;
    }
    if (controls_.rate() != rate_) rebase();
  }
  // Running unseen, the status stays as it was until the frame to play on from.
  if (!forwarding()) WrappingFrontEnd::sayStatus(controls_.status());
}

void WatchedReplay::pumpWhileForwarding() {
  WrappingFrontEnd::busy();
  if (++framesSincePump_ < kFramesBetweenPumps) return;
  framesSincePump_ = 0;
  WrappingFrontEnd::pumpEvents(typed_);
  obey();
}

void WatchedReplay::holdWhilePaused() {
  while (controls_.paused()) {
    WrappingFrontEnd::waitForNextTick(WrappingFrontEnd::ticksSinceMidnight(), typed_);
    obey();
  }
  // Played on from the live frame after a look around it: the live picture again.
  if (shownStepped_ && !forwarding()) WrappingFrontEnd::present(held_);
  shownStepped_ = false;
}

void WatchedReplay::pumpEvents(KeyBuffer&) {
  if (forwarding()) {
    pumpWhileForwarding();
    return;
  }
  WrappingFrontEnd::pumpEvents(typed_);
  obey();
}

void WatchedReplay::beforePoll(std::int64_t poll, KeyBuffer&) {
  controls_.reached(poll);
  WrappingFrontEnd::beforePoll(poll, typed_);
  obey();
}

// The run types the recording's line, a key at each wait: each waits for the clock's next
// tick, so that the watcher sees it typed, unless the run goes unseen.
void WatchedReplay::waitForInput(KeyBuffer&) {
  if (forwarding()) {
    pumpWhileForwarding();
    return;
  }
  WrappingFrontEnd::waitForNextTick(WrappingFrontEnd::ticksSinceMidnight(), typed_);
  obey();
}

void WatchedReplay::sleepUntil(double deadline, KeyBuffer&) {
  if (forwarding()) {
    pumpWhileForwarding();
    return;
  }
  WrappingFrontEnd::sleepUntil(base_ + (deadline - virtualBase_) / rate_, typed_);
  obey();
  holdWhilePaused();
}

// Unseen, the clock moves on at once: a jump into the victory waits for nothing.
void WatchedReplay::waitForNextTick(std::int64_t tick, KeyBuffer&) {
  if (forwarding()) {
    if (ticksSinceMidnight() == tick) virtualTickBase_ += 1.0;
    pumpWhileForwarding();
    return;
  }
  while (ticksSinceMidnight() == tick) {
    WrappingFrontEnd::waitForNextTick(WrappingFrontEnd::ticksSinceMidnight(), typed_);
    obey();
  }
  holdWhilePaused();
}

// The frames run unseen are not heard either.
void WatchedReplay::startTone(int frequency, double seconds) {
  if (!forwarding()) WrappingFrontEnd::startTone(frequency, seconds);
}

}  // namespace wh
