#pragma once
// The walker: spawn, approach, leg swing, topple, and its homing bolt (vertices 39 and 40).
#include "game/game_state.hpp"
#include "models/vertex_store.hpp"
#include "machine/services.hpp"

namespace wh {

// A fresh walker far away: the model shrunk by depthDivisor and shifted by 10r - 5, bolt too.
void spawnWalker(GameState& state, VertexStore& vertices, Services& services);

// The walker and its bolt come nearer: every scale of 1..40 grows by 1.01.
void approachWalker(VertexStore& vertices);

// One step of the 21-phase leg swing: the feet move toward or away from the viewer.
void animateWalk(GameState& state, VertexStore& vertices);

// One frame of the fall: body and head drop and come nearer, the legs fold.
void toppleWalker(GameState& state, VertexStore& vertices);
void collapseLegs(VertexStore& vertices);

// The bolt rests on the head's centre line, from the head's rear to its front.
void resetWalkerBolt(VertexStore& vertices);

// While a bolt flies, its far end is drawn 0.2 a frame toward the craft's guns on each axis.
void steerWalkerBolt(const GameState& state, VertexStore& vertices);

}  // namespace wh
