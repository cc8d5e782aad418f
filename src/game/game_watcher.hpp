#pragma once
// What whoever runs the game hears of it, event by event: the trace and the recording around
// one game listen here. The game only tells; every method does nothing unless overridden.
#include <cstdint>
#include <optional>

#include "game/world.hpp"
#include "machine/keys.hpp"
#include "machine/program_end.hpp"

namespace wh {

class GameWatcher {
 public:
  virtual ~GameWatcher() = default;

  // Start-up is done; `clock` is the reading the random numbers were seeded from.
  virtual void startedUp(float clock, const World& world) { (void)clock, (void)world; }
  // Frame `frame` (from 1) begins.
  virtual void frameBegins(std::int64_t frame) { (void)frame; }
  // Frame `frame` is over: it ran to its end (no ending), the program ended inside it
  // (Ending::Esc, Ending::BreakUp), or it entered the victory sequence (Ending::Victory).
  virtual void frameEnded(std::int64_t frame, const World& world, std::optional<Ending> ending) {
    (void)frame, (void)world, (void)ending;
  }
  // Victory cycle `cycle` (from 1) is complete; `key` is the one it took.
  virtual void victoryCycleEnded(std::int64_t cycle, const Key& key) { (void)cycle, (void)key; }
};

}  // namespace wh
