#pragma once
// The end of a won battle: a rising plume of 500 particles over a picture and a message,
// repeated once per clock tick until Esc.
#include "machine/services.hpp"
#include "presentation/particle_field.hpp"

namespace wh {

// What whoever runs the game hears of the victory sequence; each does nothing unless overridden.
class VictoryWatcher {
 public:
  virtual ~VictoryWatcher() = default;
  // The sequence begins, before its first draw.
  virtual void victoryBegins() {}
  // A cycle is complete; `key` is the one it took (Esc ends the program after this call).
  virtual void victoryCycleEnded(const Key& key) { (void)key; }
};

// `watcher` may be null.
[[noreturn]] void playVictory(ParticleField& particles, Services& services, VictoryWatcher* watcher);

// Particle i starts again at the foot of the plume, level with the top of the picture.
void respawnParticle(ParticleField& particles, int i, Services& services);

}  // namespace wh
