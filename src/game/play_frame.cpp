#include "game/play_frame.hpp"

#include <cmath>

#include "combat/craft.hpp"
#include "combat/hits.hpp"
#include "combat/walker.hpp"
#include "models/projection.hpp"
#include "models/wireframes.hpp"
#include "presentation/scenery.hpp"

namespace wh {
namespace {

// The walker fires every 61 frames while it stands: 40 frames of flight, 21 at rest.
void runWalkerFireCycle(GameState& s, VertexStore& v) {
  s.walkerFireTimer = s.walkerFireTimer - 1.0f;
  if (s.walkerFireTimer < -20.0f && s.walkerAlive == 1.0f) s.walkerFireTimer = 40.0f;
  if (s.walkerFireTimer < 1.0f) resetWalkerBolt(v);
  if (s.walkerFireTimer > 0.0f) {
    v.vertexScale[40] = 1.1f * v.vertexScale[40];
    v.vertexScale[39] = 1.1f * v.vertexScale[39];
  }
}

}  // namespace

void playFrame(World& world, Services& services, VictoryWatcher* victory) {
  GameState& s = world.state;
  VertexStore& v = world.vertices;

  drawRidgeLine(world.terrain, services);
  drawStatus(s, services);
  if (s.kills + 1.0f > s.killsToWin) playVictory(world.particles, services, victory);

  s.playerFireTimer = s.playerFireTimer - 1.0f;
  resetPlayerBolt(s, v);
  if (s.playerFireTimer > 0.0f) advancePlayerBolt(s, v);

  if (s.walkerAlive == 1.0f) approachWalker(v);
  if (s.walkerFallFrames > 0.0f) toppleWalker(s, v);
  if (s.walkerAlive == 1.0f) animateWalk(s, v);
  if (v.vertexScale[1] > 15.0f) spawnWalker(s, v, services);
  drawHorizon(s, services);
  runWalkerFireCycle(s, v);

  checkHits(s, v, services);
  readKeyboard(s, v, services);

  projectVertices(v);
  approachWalker(v);
  drawWalker(s, v, services);
  drawCraft(s, v, services);

  steerWalkerBolt(s, v);
  const float frameDelay = 70000.0f / s.speed;
  // A tiny speed factor gives a pause too long to hold in single precision.
  if (!std::isfinite(frameDelay)) services.fault(6, "playFrame");
  s.frameDelay = frameDelay;
  services.pause(s.frameDelay);
  // A laser stuck in a wreck comes nearer with it.
  if (s.boltState == 2.0f) v.vertexScale[80] = 1.01f * v.vertexScale[80];
  services.clearScreen();
}

}  // namespace wh
