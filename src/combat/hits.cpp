#include "combat/hits.hpp"

#include "combat/craft.hpp"

namespace wh {
namespace {

// The landmarks the tests compare: single vertices of the models, in model coordinates.
constexpr int kWalkerTop = 1;     // y; also the walker's far end (scale)
constexpr int kWalkerRight = 4;   // x; also its near end (scale)
constexpr int kWalkerLeft = 9;    // x
constexpr int kWalkerFoot = 24;   // y: the walker's bottom
constexpr int kBoltTip = 39;      // the far end of the walker's bolt
constexpr int kCraftLeftWing = 41;   // x; also the craft's bottom (y) and near end (scale)
constexpr int kCraftRightWing = 44;  // x; also a near end (scale)
constexpr int kCraftLeftGun = 45;    // x; also a far end (scale)
constexpr int kCraftRightGun = 46;   // x; also a far end (scale)
constexpr int kCraftTop = 61;        // y
constexpr int kLaserTip = 80;

// The walker's body box overlaps the craft's box between the guns. Each test is six strict
// comparisons, made in this order.
bool walkerStrikesCraft(const VertexStore& v) {
  return v.vertexY[kWalkerFoot] > v.vertexY[kCraftTop] &&
         v.vertexY[kWalkerTop] < v.vertexY[kCraftLeftWing] &&
         v.vertexX[kWalkerRight] > v.vertexX[kCraftLeftGun] &&
         v.vertexX[kWalkerLeft] < v.vertexX[kCraftRightGun] &&
         v.vertexScale[kCraftRightGun] < v.vertexScale[kWalkerRight] &&
         v.vertexScale[kCraftRightWing] > v.vertexScale[kWalkerTop];
}

// The bolt's far end lies inside the craft's box between the wing tips.
bool boltStrikesCraft(const VertexStore& v) {
  return v.vertexX[kCraftLeftWing] < v.vertexX[kBoltTip] &&
         v.vertexX[kCraftRightWing] > v.vertexX[kBoltTip] &&
         v.vertexY[kCraftTop] < v.vertexY[kBoltTip] &&
         v.vertexY[kCraftLeftWing] > v.vertexY[kBoltTip] &&
         v.vertexScale[kCraftLeftGun] < v.vertexScale[kBoltTip] &&
         v.vertexScale[kCraftLeftWing] > v.vertexScale[kBoltTip];
}

// The laser's tip lies inside the walker's box.
bool laserStrikesWalker(const VertexStore& v) {
  return v.vertexY[kWalkerFoot] > v.vertexY[kLaserTip] &&
         v.vertexY[kWalkerTop] < v.vertexY[kLaserTip] &&
         v.vertexX[kWalkerRight] > v.vertexX[kLaserTip] &&
         v.vertexX[kWalkerLeft] < v.vertexX[kLaserTip] &&
         v.vertexScale[kLaserTip] < v.vertexScale[kWalkerRight] &&
         v.vertexScale[kLaserTip] > v.vertexScale[kWalkerTop];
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
