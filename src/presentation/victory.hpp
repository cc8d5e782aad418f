#pragma once
// The end of a won battle: a rising plume of 500 particles over a picture and a message,
// repeated once per clock tick until Esc.
#include <functional>

#include "machine/services.hpp"
#include "presentation/particle_field.hpp"

namespace wh {

// Told the key of each complete cycle (before Esc ends the program); may be empty.
using VictoryCycleWatcher = std::function<void(const Key& key)>;

[[noreturn]] void playVictory(ParticleField& particles, Services& services,
                              const VictoryCycleWatcher& cycleEnded);

// Particle i starts again at the foot of the plume, level with the top of the picture.
void respawnParticle(ParticleField& particles, int i, Services& services);

}  // namespace wh
