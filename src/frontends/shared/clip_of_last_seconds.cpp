#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

#include "run/headless_front_end.hpp"
#include "frontends/shared/clip_maker.hpp"
#include "run/clip_capture.hpp"
#include "run/game_clock.hpp"
#include "run/play_game.hpp"

namespace wh {
namespace {

// Plays `script` headless to its last poll; `seen` hears each poll's picture and the game time
// at which it went up. Returns the game time at the end, when the last picture came down: the
// end of its frame's pause in play; in the victory, where the next cycle's picture went up
// before its poll ended the replay, that picture's time.
template <typename Seen>
double replay(const Script& script, Seen seen) {
  HeadlessFrontEnd headless;
  GameClock clock(headless);
  SessionOptions session;
  session.script = &script;
  double lastSeen = -1.0;
  session.pictures = [&](std::int64_t poll, const Framebuffer& picture) {
    lastSeen = clock.shownAt();
    seen(poll, picture, lastSeen);
  };
  const PlayedGame played = playGame(clock, session);
  if (played.stop != PlayedGame::Stop::None && played.stop != PlayedGame::Stop::Fault)
    throw std::runtime_error(played.problem);
  return clock.shownAt() > lastSeen ? clock.shownAt() : clock.seconds();
}

}  // namespace

MadeClip clipOfLastSeconds(const Script& soFar, double seconds) {
  // Once for the time of every poll's picture, to find where the last seconds begin; then
  // again for the pictures from there on.
  std::vector<std::pair<std::int64_t, double>> times;
  double end = replay(soFar, [&](std::int64_t poll, const Framebuffer&, double at) { times.emplace_back(poll, at); });
  if (times.empty()) throw std::runtime_error("no picture of play to clip yet");
  const std::int64_t last = times.back().first;
  end = std::max(end, times.back().second);
  std::int64_t from = times.front().first;
  for (const auto& [poll, at] : times)
    if (end - at <= seconds + 1e-9) {
      from = poll;
      break;
    }
  ClipCapture clip(from, last);
  const double stopped = replay(soFar, [&](std::int64_t poll, const Framebuffer& picture, double at) { clip.see(poll, picture, at); });
  return {clip.finish(stopped), from, last};
}

}  // namespace wh
