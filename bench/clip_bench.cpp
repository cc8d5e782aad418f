// A clip of the last 10 seconds (200 polls at speed 1) as a player makes one: the game played
// again unseen from its start to the clip's first poll, then its pictures encoded as a GIF.
// Three moments of the golden hunt: idle (the walker far, nothing fired), busy (the last two
// kills, the laser and the bolts) and the victory's plume. The counter gives each clip's size.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "run/headless_front_end.hpp"
#include "run/clip_capture.hpp"
#include "run/game_clock.hpp"
#include "run/play_game.hpp"
#include "run/script.hpp"

namespace wh {
namespace {

Script golden(bool fire) {
  Script script;
  for (std::int64_t poll = 1; poll <= 7; ++poll) script.keys.emplace_back(poll, keys::kUp);
  if (fire)
    for (std::int64_t poll = 20; poll <= 1360; poll += 20) script.keys.emplace_back(poll, keys::kSpace);
  script.keys.emplace_back(1700, keys::kEsc);
  return script;
}

std::string makeClip(const Script& script, std::int64_t from, std::int64_t to, bool own) {
  HeadlessFrontEnd headless;
  GameClock clock(headless);
  ClipCapture clip(from, to, own ? makeOwnGifWriter() : makeGifWriter());
  SessionOptions session;
  session.script = &script;
  session.pollLimit = to + 1;
  session.pictures = [&](std::int64_t poll, const Framebuffer& picture) { clip.see(poll, picture, clock.shownAt()); };
  playGame(clock, session);
  return clip.finish(clock.seconds());
}

// giflib's encoder, the native build's, and ours, the page's.
void BM_Clip(benchmark::State& state, bool fire, std::int64_t from, bool own) {
  const Script script = golden(fire);
  std::string gif;
  for (auto _ : state) gif = makeClip(script, from, from + 199, own);
  state.counters["KiB"] = static_cast<double>(gif.size()) / 1024.0;
}
BENCHMARK_CAPTURE(BM_Clip, idle, false, 301, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Clip, busy, true, 1101, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Clip, victory, true, 1401, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Clip, idle_own_encoder, false, 301, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Clip, busy_own_encoder, true, 1101, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Clip, victory_own_encoder, true, 1401, true)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace wh
