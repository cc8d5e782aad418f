/*
 * Turns one polled key into a craft move, a shot or the end of the program, and places the laser's
 * two ends. The fire timer and the bolt state link the two: the tip is put back at the guns only
 * while both are idle.
 */
#include "combat/craft.hpp"

namespace wh {

void readKeyboard(GameState& s, VertexStore& v, Services& services) {
  s.lastKey = services.pollKey();
  if (s.lastKey == keys::kEsc) services.endProgram(Ending::Esc);
  // Limits are tested before the step, so the craft can pass them by less than one step: a right
  // gun at 9.9 still moves to 11.0.
  if (s.lastKey == keys::kUp && v.vertexY[61] > -8.0f) moveCraft(v, Direction::Up);
  if (s.lastKey == keys::kDown && v.vertexY[41] < 10.0f) moveCraft(v, Direction::Down);
  if (s.lastKey == keys::kLeft && v.vertexX[45] > -10.0f) moveCraft(v, Direction::Left);
  if (s.lastKey == keys::kRight && v.vertexX[46] < 10.0f) moveCraft(v, Direction::Right);
  if (s.lastKey == keys::kSpace && s.playerFireTimer < 1.0f) s.playerFireTimer = 20.0f;
  // Space on a stuck laser frees it and cancels the shot it would have fired.
  if (s.lastKey == keys::kSpace && s.boltState == 2.0f) {
    s.boltState = 0.0f;
    s.playerFireTimer = 0.0f;
  }
}

void moveCraft(VertexStore& v, Direction direction) {
  for (int i = 41; i <= 70; ++i) {
    switch (direction) {
      case Direction::Left:
        v.vertexX[i] = v.vertexX[i] - 1.1f;
        break;
      case Direction::Right:
        v.vertexX[i] = v.vertexX[i] + 1.1f;
        break;
      case Direction::Up:
        v.vertexY[i] = v.vertexY[i] - 1.0f;
        break;
      case Direction::Down:
        v.vertexY[i] = v.vertexY[i] + 1.0f;
        break;
    }
  }
}

void resetPlayerBolt(const GameState& s, VertexStore& v) {
  // With boltState 2 the tip keeps its place, even though checkHits has just zeroed the timer.
  if (s.playerFireTimer < 1.0f && s.boltState == 0.0f) {
    v.vertexX[80] = v.vertexX[45] + 2.0f;
    v.vertexY[80] = v.vertexY[45];
    v.vertexScale[80] = v.vertexScale[45];
  }
  v.vertexX[81] = v.vertexX[46] - 2.0f;
  v.vertexY[81] = v.vertexY[46];
  v.vertexScale[81] = v.vertexScale[46];
}

void advancePlayerBolt(const GameState& s, VertexStore& v) {
  if (s.boltState == 0.0f) v.vertexScale[80] = v.vertexScale[80] / 1.1f;
}

}  // namespace wh
