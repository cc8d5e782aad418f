#include "combat/hits.hpp"

#include "combat/craft.hpp"

namespace wh {
namespace {

// The walker's body box overlaps the craft's box between the guns.
bool walkerStrikesCraft(const VertexStore& v) {
  return v.vertexY[24] > v.vertexY[61] && v.vertexY[1] < v.vertexY[41] &&
         v.vertexX[4] > v.vertexX[45] && v.vertexX[9] < v.vertexX[46] &&
         v.vertexScale[46] < v.vertexScale[4] && v.vertexScale[44] > v.vertexScale[1];
}

// The bolt's far end lies inside the craft's box between the wing tips.
bool boltStrikesCraft(const VertexStore& v) {
  return v.vertexX[41] < v.vertexX[39] && v.vertexX[44] > v.vertexX[39] &&
         v.vertexY[61] < v.vertexY[39] && v.vertexY[41] > v.vertexY[39] &&
         v.vertexScale[45] < v.vertexScale[39] && v.vertexScale[41] > v.vertexScale[39];
}

// The laser's tip lies inside the walker's box.
bool laserStrikesWalker(const VertexStore& v) {
  return v.vertexY[24] > v.vertexY[80] && v.vertexY[1] < v.vertexY[80] &&
         v.vertexX[4] > v.vertexX[80] && v.vertexX[9] < v.vertexX[80] &&
         v.vertexScale[80] < v.vertexScale[4] && v.vertexScale[80] > v.vertexScale[1];
}

}  // namespace

void checkHits(GameState& s, VertexStore& v, Services& services) {
  if (walkerStrikesCraft(v)) damageShield(s, services);
  if (boltStrikesCraft(v)) damageShield(s, services);
  if (s.walkerAlive == 1.0f && laserStrikesWalker(v)) {
    // The tip stays stuck in the wreck; only the base goes back to the guns.
    s.boltState = 2.0f;
    scoreKill(s);
    s.playerFireTimer = 0.0f;
    resetPlayerBolt(s, v);
  }
}

void damageShield(GameState& s, Services& services) {
  s.shield = s.shield - 25.0f;
  if (s.shield < 1.0f) s.destructCountdown = 5.0f;
  services.playTone(100, 0.03f);
}

void scoreKill(GameState& s) {
  s.kills = s.kills + 1.0f;
  s.walkerFallFrames = 15.0f;
  s.walkerAlive = 0.0f;
}

}  // namespace wh
