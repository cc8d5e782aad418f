#include "game/start_up.hpp"

#include "combat/walker.hpp"
#include "models/loaders.hpp"

namespace wh {

void promptSpeed(GameState& state, Services& services) {
  state.speed = services.inputNumber("Speed, 1 is default");
  if (state.speed == 0.0f) state.speed = 1.0f;
}

float startUp(World& world, Services& services) {
  GameState& s = world.state;
  VertexStore& v = world.vertices;

  // The ridge comes from a fixed seed, so it is the same in every game; everything random
  // after it follows the clock.
  services.seedRandom(1.0f);
  generateTerrain(world.terrain, services);
  const float clock = services.secondsNow();
  services.seedRandom(clock);

  services.clearScreen();
  services.setGraphicsMode(7);
  promptSpeed(s, services);
  services.clearScreen();
  services.setColours(2, 0);
  s.depthDivisor = 25.0f;
  // Mode 7 is in force already: nothing is cleared, but the foreground is white again.
  services.setGraphicsMode(7);

  spawnWalker(s, v, services);
  loadCraftModel(s, v);

  s.horizonOffset = -9.0f;
  services.drawLine(0.0f, 100.0f + s.horizonOffset, 320.0f, 100.0f + s.horizonOffset);

  s.walkerColour = 2.0f;
  s.walkerFireTimer = 0.0f;
  s.playerFireTimer = 0.0f;
  s.kills = 0.0f;
  s.killsToWin = 5.0f;
  s.shield = 100.0f;
  return clock;
}

}  // namespace wh
