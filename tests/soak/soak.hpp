#pragma once
// Games after games on the headless front end with random keys, every frame checked.
#include <cstdint>
#include <string>

namespace wh::soak {

struct SoakOptions {
  std::uint64_t seed = 0;
  std::int64_t frames = 1000000;  // frames and victory cycles, over all games
  std::int64_t gamePolls = 30000;  // a game that lasts this long is stopped
  bool stopAtOverflow = false;     // stop at the first break-up that overflows (to keep it)
};

struct SoakReport {
  std::int64_t frames = 0;  // frames and victory cycles played
  std::int64_t games = 0;
  std::int64_t escEnds = 0, breakUpEnds = 0, victoryEnds = 0, limitEnds = 0;
  std::int64_t overflowFaults = 0;  // break-ups that scattered a vertex past the range
  std::int64_t victories = 0, victoryCycles = 0, kills = 0;
  float widestScatter = 0;  // the largest coordinate a scattered vertex came to (pixels)

  bool violated = false;
  std::string violation;        // what went wrong
  std::int64_t violationFrame = 0;  // counted over the whole soak, from 1
  std::int64_t gameFrame = 0;       // counted in its game, from 1
  std::string recording;        // the failing (or the overflowing) game as a headless script
};

SoakReport runSoak(const SoakOptions& options);

}  // namespace wh::soak
