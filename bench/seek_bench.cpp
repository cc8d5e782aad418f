// Reaching a moment of a watched replay: the recording played again from its start with no
// pauses, to its last poll. The game of 12,000 polls (10 minutes at speed 1) is the golden
// hunt, five kills in 1378 frames, then victory cycles, each dearer than a frame of play,
// until Esc at poll 12,000: the furthest jump a 10-minute game can ask for, at its dearest.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "run/replay_seek.hpp"
#include "run/script.hpp"

namespace wh {
namespace {

constexpr std::int64_t kLastPoll = 12'000;

Script longGame() {
  Script script;
  for (std::int64_t poll = 1; poll <= 7; ++poll) script.keys.emplace_back(poll, keys::kUp);
  for (std::int64_t poll = 20; poll <= 1360; poll += 20) script.keys.emplace_back(poll, keys::kSpace);
  script.keys.emplace_back(kLastPoll, keys::kEsc);
  return script;
}

void BM_SeekToLastPoll(benchmark::State& state) {
  const Script script = longGame();
  if (pollsOfGame(script) != kLastPoll) state.SkipWithError("the long game does not last 12,000 polls");
  for (auto _ : state) benchmark::DoNotOptimize(pictureAtPoll(script, kLastPoll));
  state.counters["polls"] = static_cast<double>(kLastPoll);
}
BENCHMARK(BM_SeekToLastPoll)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace wh
