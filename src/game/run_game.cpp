#include "game/run_game.hpp"

#include <cstdint>

#include "game/play_frame.hpp"
#include "game/start_up.hpp"

namespace wh {
namespace {

// The victory sequence's events, as frame and cycle numbers for the game's watcher.
class VictoryTold final : public VictoryWatcher {
 public:
  VictoryTold(GameWatcher& watcher, const World& world, const std::int64_t& frame)
      : watcher_(watcher), world_(world), frame_(frame) {}
  void victoryBegins() override { watcher_.frameEnded(frame_, world_, Ending::Victory); }
  void victoryCycleEnded(const Key& key) override { watcher_.victoryCycleEnded(++cycle_, key); }

 private:
  GameWatcher& watcher_;
  const World& world_;
  const std::int64_t& frame_;
  std::int64_t cycle_ = 0;
};

// The frame called, never inlined into the try block below: where exceptions are caught
// through JavaScript (the page), every call made inside a try block goes out and back
// through it, several hundred a frame, which slows a watched replay's jumps fourfold.
[[gnu::noinline]] void playFrameOutOfLine(World& world, Services& services, VictoryWatcher& victory) {
  playFrame(world, services, &victory);
}

}  // namespace

void runGame(World& world, Services& services, GameWatcher* watcher) {
  GameWatcher nobody;
  GameWatcher& told = watcher ? *watcher : nobody;
  told.startedUp(startUp(world, services), world);

  std::int64_t frame = 0;
  VictoryTold victory(told, world, frame);
  for (;;) {
    ++frame;
    told.frameBegins(frame);
    try {
      playFrameOutOfLine(world, services, victory);
    } catch (const ProgramEnd& end) {
      // Esc and the break-up's last frame end the program inside a frame, which is told as
      // far as it went. The victory sequence has told its own cycles; a cut run ends between.
      if (end.ending == Ending::Esc || end.ending == Ending::BreakUp)
        told.frameEnded(frame, world, end.ending);
      throw;
    }
    told.frameEnded(frame, world, std::nullopt);
  }
}

}  // namespace wh
