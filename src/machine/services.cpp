// The services' shared plumbing: the picture shown, the frame pause, the keyboard poll and
// the ways out of the program.
#include "machine/services.hpp"

#include <cmath>
#include <string_view>

namespace wh {

Services::Services(FrontEnd& frontEnd) : frontEnd_(frontEnd) {}

void Services::present() {
  const Framebuffer& picture = picture_;
  frontEnd_.present(picture);
  if (watcher_) watcher_->shown(picture);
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
  if (watcher_) watcher_->waitBegins(Wait::Pause);
  frontEnd_.waitBegins(Wait::Pause);
  frontEnd_.sleepUntil(deadline, keys_);
}

Key Services::pollKey() {
  const std::int64_t poll = polls_ + 1;
  if (watcher_) watcher_->polling(poll);
  polls_ = poll;
  frontEnd_.pumpEvents(keys_);
  frontEnd_.beforePoll(poll, keys_);
  Key key = keys_.take();
  if (watcher_) watcher_->keyTaken(poll, key);
  return key;
}

void Services::endProgram(Ending ending) {
  throw ProgramEnd{ending};
}

void Services::fault(int number, std::string_view place) { throw Fault{number, std::string(place)}; }

}  // namespace wh
