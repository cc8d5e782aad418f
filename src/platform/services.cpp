// The services' shared plumbing: the picture shown, the frame pause, the keyboard poll,
// screenshots, the recorder and the ways out of the program.
#include "platform/services.hpp"

#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string_view>
#include <utility>


namespace wh {

Services::Services(FrontEnd& frontEnd) : frontEnd_(frontEnd) {
  // A benchmark comparison, not a setting: scripts/bench-pacing measures the sleeping pause
  // beside the classic busy-waiting one.
  const char* spin = std::getenv("WALKERHUNT_SPIN_PAUSE");
  spinPause_ = spin != nullptr && std::string_view(spin) == "1";
}

void Services::present() {
  // The front ends keep what they show; only a screenshot still to be taken needs the held
  // picture kept here, since a victory cycle redraws the screen before its poll.
  if (screenshots_.empty() && pendingScreenshots_.empty()) {
    frontEnd_.present(screen());
    return;
  }
  shown_ = screen();
  frontEnd_.present(shown_);
}

void Services::pause(float steps) {
  double count = steps >= 1.0f ? std::floor(static_cast<double>(steps)) : 0.0;
  if (count > kMaxPauseSteps) count = kMaxPauseSteps;
  // The pause ends on a steady schedule: each frame's pause is counted from the end of the
  // last one, so the frame's own work and the sleep's wake-up do not slow the pace. A game that
  // has fallen behind (the prompt, the window dragged) starts the schedule afresh, never racing.
  const double length = count * kPauseStepSeconds;
  const double now = frontEnd_.monotonicSeconds();
  double deadline = pauseDeadline_ + length;
  if (deadline < now || deadline > now + length) deadline = now + length;
  pauseDeadline_ = deadline;
  present();
  for (auto& save : pendingScreenshots_) save(shown_);
  pendingScreenshots_.clear();
  if (spinPause_) {
    // The classic way, for comparison: spin on the clock. A clock that never moves on by
    // itself (headless) is left to sleepUntil below.
    double now = frontEnd_.monotonicSeconds();
    for (long spins = 0; now < deadline; ++spins) {
      const double before = now;
      now = frontEnd_.monotonicSeconds();
      if (now == before && spins > 1000000) break;
    }
  }
  frontEnd_.sleepUntil(deadline, keys_);
  lastWaitWasTick_ = false;
}

Key Services::pollKey() {
  const std::int64_t poll = polls_ + 1;
  if (pollLimit_ >= 0 && poll > pollLimit_) throw ProgramEnd{EndKind::Limit};
  polls_ = poll;
  frontEnd_.pumpEvents(keys_);
  frontEnd_.beforePoll(poll, keys_);
  Key key = keys_.take();
  if (!key.empty()) record("key " + std::to_string(poll) + " " + keyName(key));

  // The picture of this poll's frame: a victory cycle has already held it through its tick
  // wait; in play it is the one the coming pause will hold.
  for (auto it = screenshots_.begin(); it != screenshots_.end();) {
    if (it->first != poll) {
      ++it;
      continue;
    }
    if (lastWaitWasTick_) {
      it->second(shown_);
    } else {
      pendingScreenshots_.push_back(std::move(it->second));
    }
    it = screenshots_.erase(it);
  }
  return key;
}

void Services::requestScreenshot(std::int64_t poll, std::function<void(const Framebuffer&)> save) {
  screenshots_.emplace_back(poll, std::move(save));
}

void Services::savePendingScreenshots() {
  auto pending = std::move(pendingScreenshots_);
  pendingScreenshots_.clear();
  for (auto& save : pending) save(screen());
}

void Services::setRecorder(std::ostream* out) {
  recorder_ = out;
  record("# walkerhunt recording; replay it with: walkerhunt --headless --script FILE");
}

void Services::record(const std::string& line) {
  if (recorder_ == nullptr) return;
  *recorder_ << line << '\n';
  recorder_->flush();
}

void Services::endProgram() {
  savePendingScreenshots();
  throw ProgramEnd{EndKind::Normal};
}

void Services::fault(int number, std::string_view place) { throw Fault{number, std::string(place)}; }

}  // namespace wh
