// The cost of a frame's work without its pause, beside the floor it is measured against.
//
// BM_Frame plays whole frames of a scripted game on the headless front end, whose pause takes
// no real time: scenery, updates, hit tests, projection, rasterising, presenting and clearing.
// BM_VictoryCycle runs cycles of the victory sequence (500 particles, message, picture).
// Each *Floor benchmark does the least any renderer must do for the same pictures: clear the
// 64,000-byte framebuffer and write every pixel those pictures light, one by one.
// scripts/bench-frame prints the ratios.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "game/play_frame.hpp"
#include "game/start_up.hpp"
#include "game/world.hpp"
#include "support/forwarding_front_end.hpp"
#include "run/headless_front_end.hpp"
#include "run/script.hpp"
#include "run/script_feed.hpp"
#include "run/run.hpp"
#include "machine/services.hpp"

namespace wh {
namespace {

// Frames of one scripted game; the game starts again after this many, or when it ends.
constexpr std::int64_t kGameFrames = 600;

// A player who moves about and fires now and then, the same in every run.
Script playerScript() {
  Script script;
  script.speed = "1";
  script.clock = 43200.0;
  std::mt19937 random(7);
  const Key moves[] = {keys::kUp, keys::kDown, keys::kLeft, keys::kRight};
  for (std::int64_t poll = 1; poll <= kGameFrames; ++poll) {
    const unsigned roll = random() % 8;
    if (roll < 4) script.keys.emplace_back(poll, moves[roll]);
    if (roll == 4) script.keys.emplace_back(poll, keys::kSpace);
  }
  script.polls = kGameFrames;
  return script;
}

// One game from start-up; the services and the world are large, so they live on the heap.
struct Game {
  explicit Game(const Script& script) : run(frontEnd), services(run.services()) {
    run.feed(script);
    startUp(world, services);
  }
  HeadlessFrontEnd frontEnd;
  Run run;
  Services& services;
  World world;
};

// A picture's lit pixels: offset into the framebuffer and colour.
using LitPixels = std::vector<std::pair<std::uint16_t, std::uint8_t>>;

LitPixels litPixels(const Framebuffer& picture) {
  LitPixels lit;
  for (std::size_t i = 0; i < picture.pixels.size(); ++i)
    if (picture.pixels[i] != 0) lit.emplace_back(static_cast<std::uint16_t>(i), picture.pixels[i]);
  return lit;
}

// The pictures the scripted game shows, one per frame until it ends.
const std::vector<LitPixels>& framePictures() {
  static const std::vector<LitPixels> pictures = [] {
    std::vector<LitPixels> out;
    const Script script = playerScript();
    Game game(script);
    struct Won final : VictoryWatcher {
      bool victory = false;
      void victoryBegins() override { victory = true; }
    } won;
    try {
      for (;;) {
        // The picture this frame holds through its pause, as a screenshot of its poll.
        game.run.requestScreenshot(game.services.pollCount() + 1, [&out](const Framebuffer& shown) {
          out.push_back(litPixels(shown));
        });
        playFrame(game.world, game.services, &won);
      }
    } catch (const ProgramEnd&) {
    }
    if (won.victory) out.clear();  // the script must not win: a victory cycle is no frame
    return out;
  }();
  return pictures;
}

void BM_Frame(benchmark::State& state) {
  const Script script = playerScript();
  const std::size_t gameLength = framePictures().size();
  if (gameLength == 0) {
    state.SkipWithError("the scripted game reaches the victory sequence");
    return;
  }
  auto game = std::make_unique<Game>(script);
  std::int64_t restarts = 0;
  for (auto _ : state) {
    try {
      playFrame(game->world, game->services, nullptr);
    } catch (const ProgramEnd&) {
      state.PauseTiming();
      game = std::make_unique<Game>(script);
      ++restarts;
      state.ResumeTiming();
    }
  }
  state.counters["game_frames"] = static_cast<double>(gameLength);
  state.counters["restarts"] = static_cast<double>(restarts);
}
BENCHMARK(BM_Frame);

// Clears the framebuffer and writes each picture's pixels, one picture per iteration.
void runFloor(benchmark::State& state, const std::vector<LitPixels>& pictures) {
  if (pictures.empty()) {
    state.SkipWithError("no pictures");
    return;
  }
  auto picture = std::make_unique<Framebuffer>();
  std::size_t next = 0;
  std::int64_t written = 0;
  for (auto _ : state) {
    picture->fill(0);
    for (const auto& [offset, colour] : pictures[next]) picture->pixels[offset] = colour;
    benchmark::DoNotOptimize(picture->pixels.data());
    benchmark::ClobberMemory();
    written += static_cast<std::int64_t>(pictures[next].size());
    if (++next == pictures.size()) next = 0;
  }
  state.counters["lit_pixels"] =
      benchmark::Counter(static_cast<double>(written), benchmark::Counter::kAvgIterations);
}

void BM_FrameFloor(benchmark::State& state) { runFloor(state, framePictures()); }
BENCHMARK(BM_FrameFloor);

// The headless front end with a hook on every poll: the victory sequence polls once a cycle,
// and never returns, so the benchmark's iterations are counted from inside it.
class VictoryFrontEnd final : public ForwardingFrontEnd {
 public:
  explicit VictoryFrontEnd(benchmark::State* state) : state_(state) {}

  std::vector<LitPixels> pictures;  // filled when no benchmark state is given
  int cyclesToRecord = 0;

  void present(const Framebuffer& picture) override {
    inner_.present(picture);
    // The screen is redrawn before the poll: keep the plume's picture, as a display would.
    if (state_ == nullptr) held_ = picture;
  }
  void beforePoll(std::int64_t poll, KeyBuffer& keys) override {
    inner_.beforePoll(poll, keys);
    if (state_ != nullptr) {
      if (!state_->KeepRunning()) keys.push(keys::kEsc);
      return;
    }
    // The picture held through this cycle's tick wait: the plume over the last message.
    pictures.push_back(litPixels(held_));
    if (static_cast<int>(pictures.size()) >= cyclesToRecord) keys.push(keys::kEsc);
  }

 private:
  benchmark::State* state_;
  Framebuffer held_{};
};

// Start-up, then straight into the victory sequence: its test passes once kills reach 5.
// The clock and the prompt's answer are a default script's.
void playVictoryCycles(VictoryFrontEnd& frontEnd) {
  ScriptFeed feed(frontEnd);
  feed.play(Script{});
  auto services = std::make_unique<Services>(feed);
  auto world = std::make_unique<World>();
  startUp(*world, *services);
  world->state.kills = world->state.killsToWin;
  try {
    playFrame(*world, *services, nullptr);
  } catch (const ProgramEnd&) {
  }
}

const std::vector<LitPixels>& victoryPictures() {
  static const std::vector<LitPixels> pictures = [] {
    VictoryFrontEnd frontEnd(nullptr);
    // The benchmark runs far beyond the plume's first climb: keep only its steady shape.
    constexpr int kClimb = 100;
    frontEnd.cyclesToRecord = kClimb + 200;
    playVictoryCycles(frontEnd);
    return std::vector<LitPixels>(frontEnd.pictures.begin() + kClimb, frontEnd.pictures.end());
  }();
  return pictures;
}

void BM_VictoryCycle(benchmark::State& state) {
  VictoryFrontEnd frontEnd(&state);
  playVictoryCycles(frontEnd);
}
BENCHMARK(BM_VictoryCycle);

void BM_VictoryFloor(benchmark::State& state) { runFloor(state, victoryPictures()); }
BENCHMARK(BM_VictoryFloor);

}  // namespace
}  // namespace wh
