#pragma once
// Game controllers, plugged in or out at any time: the buttons bound to a direction (the d-pad
// by default) or the left stick as the arrow keys (repeating while held), those bound to fire
// (A, B) as Space, to the end (Start, Back) as Esc, and to the pause as keyboard::kPause.
#include <SDL.h>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "machine/keys.hpp"
#include "frontends/shared/key_bindings.hpp"
#include "frontends/window/direction_repeat.hpp"

namespace wh::sdl {

class Gamepads {
 public:
  explicit Gamepads(const PadBindings& bindings = PadBindings());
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
    std::uint8_t buttons = 0;  // directions held by their buttons
    std::uint8_t stick = 0;
    int stickX = 0;
    int stickY = 0;
    std::array<bool, SDL_CONTROLLER_BUTTON_MAX> down{};
  };
  Pad* find(SDL_JoystickID id);
  void open(int deviceIndex);
  void close(SDL_JoystickID id);
  void updateHeld(double now, std::vector<Key>& out);
  void press(Pad& pad, Uint8 button, bool down, double now, std::vector<Key>& out);

  // Each button's action, by SDL's button number.
  std::array<std::optional<Action>, SDL_CONTROLLER_BUTTON_MAX> actions_{};

  std::vector<Pad> pads_;
  DirectionRepeat repeat_;
};

}  // namespace wh::sdl
