#pragma once
// The player's craft: the keyboard, the four moves within their limits, and the laser
// (tip 80, base 81).
#include "game/game_state.hpp"
#include "models/vertex_store.hpp"
#include "machine/services.hpp"

namespace wh {

enum class Direction { Left, Right, Up, Down };

// Takes at most one key: arrows move, Space fires or frees a stuck laser, Esc ends the program.
void readKeyboard(GameState& state, VertexStore& vertices, Services& services);

// Moves the craft group 41..70 one step across the screen; scales never change.
void moveCraft(VertexStore& vertices, Direction direction);

// An idle laser's tip sits between the guns; the base always follows the guns.
void resetPlayerBolt(const GameState& state, VertexStore& vertices);

// A free laser's tip recedes toward the vanishing point.
void advancePlayerBolt(const GameState& state, VertexStore& vertices);

}  // namespace wh
