#pragma once
// The scalar state of the game: every field single precision except lastKey, all zero at start.
// A new field goes into forEachField (game_state_fields.hpp) as well, for the trace and the soak.
#include "machine/keys.hpp"

namespace wh {

struct GameState {
  // The player's pace: the speed factor typed at start-up and the pause it gives each frame.
  float speed = 0.0f;
  float frameDelay = 0.0f;

  // Constants set once by start-up.
  float depthDivisor = 0.0f;   // 25: a new walker is this many times smaller than its model
  float horizonOffset = 0.0f;  // -9: the horizon lies on row 100 + horizonOffset
  float walkerColour = 0.0f;   // 2: the colour of the walker's edges
  float killsToWin = 0.0f;     // 5

  // The walker.
  float walkerAlive = 0.0f;       // 1 while it stands, 0 from the moment it is hit
  float walkerFallFrames = 0.0f;  // frames of the topple still to run
  float walkerFireTimer = 0.0f;   // 40..1 a bolt flies, 0..-20 it rests on the head
  float walkPhase = 0.0f;         // phase of the leg swing, a whole number
  float walkCycle = 0.0f;
  float walkPhaseOffset = 0.0f;
  float legSwingFactor = 0.0f;

  // The craft and its laser.
  Key lastKey;                   // the key read this frame, "" when none waited
  float playerFireTimer = 0.0f;  // frames left of the shot; the laser may fire below 1
  float boltState = 0.0f;        // 0 the laser is free, 2 it is stuck in a struck walker

  // Shield, kills and the break-up.
  float shield = 0.0f;
  float kills = 0.0f;
  float destructCountdown = 0.0f;
};

}  // namespace wh
