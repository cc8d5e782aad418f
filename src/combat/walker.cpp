#include "combat/walker.hpp"

#include <array>

#include "models/loaders.hpp"

namespace wh {
namespace {

// Each leg's two feet, and whether its first half of the swing brings them nearer.
struct LegFeet {
  int firstFoot;
  int secondFoot;
  bool nearerFirst;
};

// The left legs swing together and the right legs opposite to them.
constexpr std::array<LegFeet, 4> kLegFeet = {{
    {24, 25, false},  // far left
    {28, 29, true},   // far right
    {32, 33, false},  // near left
    {36, 37, true},   // near right
}};

void swingFoot(GameState& s, VertexStore& v, int foot, bool nearerFirst) {
  float& scale = v.vertexScale[foot];
  if (1.0f + s.walkCycle / 2.0f + s.walkPhaseOffset > s.walkPhase) {
    scale = nearerFirst ? scale * s.legSwingFactor : scale / s.legSwingFactor;
  }
  if (s.walkPhaseOffset + s.walkCycle / 2.0f < s.walkPhase) {
    scale = nearerFirst ? scale / s.legSwingFactor : scale * s.legSwingFactor;
  }
}

}  // namespace

void spawnWalker(GameState& state, VertexStore& v, Services& services) {
  loadWalkerModel(state, v);
  const float r = services.nextRandom();
  for (int i = 1; i <= 40; ++i) {
    v.vertexScale[i] = v.vertexScale[i] / state.depthDivisor;
    v.vertexX[i] = (v.vertexX[i] - 5.0f) + 10.0f * r;
  }
}

void approachWalker(VertexStore& v) {
  for (int i = 1; i <= 40; ++i) v.vertexScale[i] = 1.01f * v.vertexScale[i];
}

void animateWalk(GameState& s, VertexStore& v) {
  s.walkCycle = 20.0f;
  s.legSwingFactor = 1.01f;
  s.walkPhaseOffset = 0.0f;
  if (s.walkPhase > s.walkCycle) {
    s.walkPhase = 1.0f;
  } else {
    s.walkPhase = s.walkPhase + 1.0f;
  }
  for (const LegFeet leg : kLegFeet) {
    swingFoot(s, v, leg.firstFoot, leg.nearerFirst);
    swingFoot(s, v, leg.secondFoot, leg.nearerFirst);
  }
}

void toppleWalker(GameState& state, VertexStore& v) {
  for (int i = 1; i <= 22; ++i) {
    v.vertexY[i] = v.vertexY[i] + 1.0f;
    v.vertexScale[i] = 1.01f * v.vertexScale[i];
  }
  collapseLegs(v);
  state.walkerFallFrames = state.walkerFallFrames - 1.0f;
}

void collapseLegs(VertexStore& v) {
  // The laser tip stuck in the walker sinks with it.
  v.vertexY[80] = v.vertexY[80] + 1.0f;
  // The hips drop and the feet stay put, so the legs fold under the body.
  for (const int hip : {23, 26, 27, 30, 31, 34, 35, 38}) {
    v.vertexY[hip] = v.vertexY[hip] + 1.0f;
    v.vertexScale[hip] = 1.01f * v.vertexScale[hip];
  }
}

void resetWalkerBolt(VertexStore& v) {
  v.vertexX[39] = v.vertexX[18] + 1.0f;
  v.vertexY[39] = v.vertexY[18];
  v.vertexScale[39] = v.vertexScale[19];
  v.vertexX[40] = v.vertexX[18] + 1.0f;
  v.vertexY[40] = v.vertexY[18];
  v.vertexScale[40] = v.vertexScale[18];
}

void steerWalkerBolt(const GameState& state, VertexStore& v) {
  const auto flying = [&] { return state.walkerFireTimer > 0.0f; };
  if (flying() && v.vertexX[45] > v.vertexX[39]) {
    v.vertexX[39] = v.vertexX[39] + 0.2f;
    v.vertexX[40] = v.vertexX[40] + 0.2f;
  }
  if (flying() && v.vertexX[46] < v.vertexX[39]) {
    v.vertexX[39] = v.vertexX[39] - 0.2f;
    v.vertexX[40] = v.vertexX[40] - 0.2f;
  }
  if (flying() && v.vertexY[45] > v.vertexY[39]) {
    v.vertexY[39] = v.vertexY[39] + 0.2f;
    v.vertexY[40] = v.vertexY[40] + 0.2f;
  }
  if (flying() && v.vertexY[46] < v.vertexY[39]) {
    v.vertexY[39] = v.vertexY[39] - 0.2f;
    v.vertexY[40] = v.vertexY[40] - 0.2f;
  }
}

}  // namespace wh
