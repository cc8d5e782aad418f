#pragma once
// The one list of GameState's fields, in declaration order, for whatever must see them all:
// the trace writes them, the soak compares them. A field added to GameState goes here too
// (the field list test fails until it does).
#include "game/game_state.hpp"

namespace wh {

// Calls visit(name, member) for each field: the name as a string literal and a pointer to the
// member (float GameState::*, or Key GameState::* for lastKey), read from a state as s.*member.
template <typename Visit>
constexpr void forEachField(Visit&& visit) {
  using S = GameState;
  visit("speed", &S::speed);
  visit("frameDelay", &S::frameDelay);
  visit("depthDivisor", &S::depthDivisor);
  visit("horizonOffset", &S::horizonOffset);
  visit("walkerColour", &S::walkerColour);
  visit("killsToWin", &S::killsToWin);
  visit("walkerAlive", &S::walkerAlive);
  visit("walkerFallFrames", &S::walkerFallFrames);
  visit("walkerFireTimer", &S::walkerFireTimer);
  visit("walkPhase", &S::walkPhase);
  visit("walkCycle", &S::walkCycle);
  visit("walkPhaseOffset", &S::walkPhaseOffset);
  visit("legSwingFactor", &S::legSwingFactor);
  visit("lastKey", &S::lastKey);
  visit("playerFireTimer", &S::playerFireTimer);
  visit("boltState", &S::boltState);
  visit("shield", &S::shield);
  visit("kills", &S::kills);
  visit("destructCountdown", &S::destructCountdown);
}

}  // namespace wh
