#pragma once
// The keys of a replay being watched, whatever shows it: Space pauses and resumes; while
// paused, Right steps one frame on and Left one frame back; Up and Down double and halve the
// rate (1/4x to 8x); Home starts over, playing; Esc ends the watching. Frames are counted as the
// recording's polls. The controls only decide; WatchedReplay carries it out.
#include <cstdint>
#include <string>

#include "machine/keys.hpp"

namespace wh {

class ReplayControls {
 public:
  // `frames`: how many polls the whole recording takes.
  explicit ReplayControls(std::int64_t frames) : frames_(frames) {}

  enum class Act {
    None,  // nothing to do but say the status again
    Show,  // paused: show the picture of frame shown()
    Seek,  // play on from frame target(): the live run's own when it stands there already
    Quit,  // the watching is over
  };
  // A key pressed while the watched run stands at frame `live`.
  Act press(const Key& key);
  // The watched run took the poll of frame `live`.
  void reached(std::int64_t live);

  bool paused() const { return paused_; }
  double rate() const { return rate_; }
  std::int64_t live() const { return live_; }
  std::int64_t shown() const { return paused_ ? shown_ : live_; }
  // Where a Seek plays on from: 0 for the very start.
  std::int64_t target() const { return target_; }
  // "frame N of M - 2x", and " - paused".
  std::string status() const;
  // Esc stopped the watching before the recording's end.
  bool stopped() const { return stopped_; }

 private:
  std::int64_t frames_;
  std::int64_t live_ = 0;
  std::int64_t shown_ = 0;
  std::int64_t target_ = 0;
  bool paused_ = false;
  bool stopped_ = false;
  double rate_ = 1.0;
};

// "1/4x", "1/2x", "1x", "2x", "4x", "8x".
std::string rateText(double rate);

}  // namespace wh
