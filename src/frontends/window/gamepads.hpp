#pragma once
// Game controllers, plugged in or out at any time: the d-pad or the left stick as the arrow
// keys (repeating while held), A or B as Space, Start or Back as Esc.
#include <SDL.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "machine/keys.hpp"
#include "frontends/window/direction_repeat.hpp"

namespace wh::sdl {

class Gamepads {
 public:
  Gamepads() = default;
  ~Gamepads() { closeAll(); }
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;

  // Takes a controller event; false for any other kind. Typed keys go to `out`.
  bool handle(const SDL_Event& event, double now, std::vector<Key>& out);
  // Repeats of held directions that have fallen due.
  void repeat(double now, std::vector<Key>& out) { repeat_.repeat(now, out); }
  std::optional<double> nextRepeat() const { return repeat_.nextDue(); }
  std::size_t connected() const { return pads_.size(); }
  void closeAll();

 private:
  struct Pad {
    SDL_JoystickID id = -1;
    SDL_GameController* controller = nullptr;
    std::uint8_t dpad = 0;
    std::uint8_t stick = 0;
    int stickX = 0;
    int stickY = 0;
  };
  Pad* find(SDL_JoystickID id);
  void open(int deviceIndex);
  void close(SDL_JoystickID id);
  void updateHeld(double now, std::vector<Key>& out);

  std::vector<Pad> pads_;
  DirectionRepeat repeat_;
};

}  // namespace wh::sdl
