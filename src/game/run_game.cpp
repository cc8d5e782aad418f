#include "game/run_game.hpp"

#include <cstdint>

#include "game/play_frame.hpp"
#include "game/start_up.hpp"
#include "game/trace.hpp"

namespace wh {
namespace {

// Where a frame stopped on an ordinary end of the program, as the trace names it.
TraceEnd endInside(FrameStage stage) {
  switch (stage) {
    case FrameStage::Keyboard:
      return TraceEnd::Esc;
    case FrameStage::DrawingCraft:
      return TraceEnd::BreakUp;
    default:
      return TraceEnd::None;
  }
}

}  // namespace

void runGame(World& world, Services& services, TraceWriter* trace) {
  ServiceLog unused;
  ServiceLog& log = trace ? trace->log() : unused;
  log.clear();

  const float clock = startUp(world, services);
  if (trace) {
    trace->startup(clock, log, world);
    log.clear();
  }

  std::int64_t frame = 0;
  std::int64_t cycle = 0;
  FrameHooks hooks;
  if (trace) {
    hooks.victoryStarts = [&] {
      trace->frame(frame, "", log, world, TraceEnd::Victory);
      log.clear();
    };
    hooks.victoryCycleEnded = [&](const Key& key) {
      trace->victoryCycle(++cycle, key, log, key == keys::kEsc);
      log.clear();
    };
  }

  for (;;) {
    ++frame;
    FrameStage stage = FrameStage::Updating;
    try {
      playFrame(world, services, stage, hooks);
    } catch (const ProgramEnd& end) {
      // Esc and the break-up's last frame end the program inside a frame, which is recorded
      // as far as it went. The victory sequence has recorded its own cycles; a replay's poll
      // limit or a closed window ends the run between two records.
      const TraceEnd inside = endInside(stage);
      if (trace && end.kind == EndKind::Normal && inside != TraceEnd::None) {
        trace->frame(frame, world.state.lastKey, log, world, inside);
      }
      throw;
    }
    if (trace) {
      trace->frame(frame, world.state.lastKey, log, world, TraceEnd::None);
      log.clear();
    }
  }
}

}  // namespace wh
