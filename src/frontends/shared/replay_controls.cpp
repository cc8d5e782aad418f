/*
 * Turns key presses into a rate, a pause and a frame to show, and tells the caller through Act
 * what to carry out. The live frame comes in through reached. Stepping while paused moves only the
 * shown frame, so that resuming can compare the two and seek only when they differ.
 */
#include "frontends/shared/replay_controls.hpp"

#include <algorithm>
#include <cmath>

namespace wh {
namespace {

constexpr double kSlowest = 0.25;
constexpr double kFastest = 8.0;

}  // namespace

std::string rateText(double rate) {
  // A rate of 0.25 gives "1/4x".
  if (rate < 1.0) return "1/" + std::to_string(std::lround(1.0 / rate)) + "x";
  return std::to_string(std::lround(rate)) + "x";
}

void ReplayControls::reached(std::int64_t live) {
  live_ = live;
  if (!paused_) shown_ = live;
}

ReplayControls::Act ReplayControls::press(const Key& key) {
  if (key == keys::kEsc) {
    stopped_ = true;
    return Act::Quit;
  }
  if (key == keys::kUp) rate_ = std::min(rate_ * 2.0, kFastest);
  if (key == keys::kDown) rate_ = std::max(rate_ / 2.0, kSlowest);
  if (key == keys::kHome) {
    target_ = 0;
    paused_ = false;
    return Act::Seek;
  }
  if (key == keys::kSpace) {
    if (!paused_) {
      paused_ = true;
      shown_ = live_;
      return Act::None;
    }
    paused_ = false;
    // No step was taken, or the steps led back: the live run just goes on.
    if (shown_ == live_) return Act::None;
    target_ = shown_;
    return Act::Seek;
  }
  if (paused_ && (key == keys::kRight || key == keys::kLeft)) {
    const std::int64_t before = shown_;
    // At either end, 1 or frames_, a step changes nothing and no picture is asked for.
    shown_ = key == keys::kRight ? std::min(shown_ + 1, frames_) : std::max<std::int64_t>(shown_ - 1, 1);
    return shown_ == before ? Act::None : Act::Show;
  }
  return Act::None;
}

std::string ReplayControls::status() const {
  std::string text = "frame " + std::to_string(shown()) + " of " + std::to_string(frames_) + " - " +
                     rateText(rate_);
  return paused_ ? text + " - paused" : text;
}

}  // namespace wh
