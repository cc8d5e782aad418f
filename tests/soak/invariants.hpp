#pragma once
// What must hold after every frame of a game, and at each of the ways a game can end.
// Each check returns an empty string when all is well, else what went wrong.
#include <cstdint>
#include <string>

#include "game/play_frame.hpp"
#include "game/world.hpp"
#include "machine/program_end.hpp"

namespace wh::soak {

class GameWatch {
 public:
  // After start-up, before the first frame.
  std::string startUp(const World& world);

  // Before frame `frame` (counted from 1) of this game is played.
  void beforeFrame(std::int64_t frame, const World& world);

  // After a frame that returned: the state it left.
  std::string afterFrame(const World& world);

  // The frame's victory test passed: the victory sequence begins now.
  std::string victoryStarts(const World& world);
  // A victory cycle ended: the sequence must leave the game untouched.
  std::string victoryCycle(const World& world) const;

  // The game ended inside the current frame, saying how.
  std::string programEnded(const ProgramEnd& end, const World& world) const;

  // A fault stopped the game inside the current frame, `drawing` when the frame had read its
  // key. `legitimate` is set for the one fault ordinary play can meet: the break-up carrying a
  // vertex past the coordinate range.
  std::string faulted(const Fault& fault, bool drawing, bool& legitimate) const;

  bool inVictory() const { return victory_; }

 private:
  std::int64_t frame_ = 0;
  GameState before_{};        // the state as the current frame began
  float speed_ = 0.0f;        // from start-up, for good
  bool scattered_ = false;    // the break-up has scattered the vertices at least once
  std::int64_t lastFatal_ = -1;  // the frame of the last strike that left the shield below 1
  bool victory_ = false;
  GameState victoryState_{};  // as the victory sequence found them
  VertexStore victoryVertices_{};
};

}  // namespace wh::soak
