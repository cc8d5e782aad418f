/*
 * Turns SDL controller events into typed keys, with the state of every open pad feeding one shared
 * direction repeater. handle() looks the pad up by its instance id and updates its button or stick
 * state; updateHeld() then merges the directions of all pads and passes them to the repeater,
 * which types the arrows. Buttons bound to other actions skip the repeater and type their key once
 * from press().
 */
#include "frontends/window/gamepads.hpp"

#include <algorithm>

namespace wh::sdl {
namespace {

std::uint8_t directionBit(Action action) {
  switch (action) {
    case Action::Up: return kHoldUp;
    case Action::Down: return kHoldDown;
    case Action::Left: return kHoldLeft;
    case Action::Right: return kHoldRight;
    default: return 0;
  }
}

}  // namespace

Gamepads::Gamepads(const PadBindings& bindings) {
  for (const Action action : kActions) {
    for (const int item : bindings.of(action)) {
      // An unknown name gives SDL_CONTROLLER_BUTTON_INVALID (-1), which must not become an index.
      // A button bound to two actions keeps the later one in kActions.
      const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(std::string(bindings.name(item).name).c_str());
      if (button != SDL_CONTROLLER_BUTTON_INVALID && button < SDL_CONTROLLER_BUTTON_MAX)
        actions_[static_cast<std::size_t>(button)] = action;
    }
  }
}

// The pointer goes into pads_, so it holds only until a pad is added or erased.
Gamepads::Pad* Gamepads::find(SDL_JoystickID id) {
  auto it = std::find_if(pads_.begin(), pads_.end(), [id](const Pad& p) { return p.id == id; });
  return it == pads_.end() ? nullptr : &*it;
}

void Gamepads::open(int deviceIndex) {
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (!controller) return;
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  if (find(id)) {
    SDL_GameControllerClose(controller);  // opened already; SDL counts the references
    return;
  }
  Pad pad;
  pad.id = id;
  pad.controller = controller;
  pads_.push_back(pad);
}

void Gamepads::close(SDL_JoystickID id) {
  auto it = std::find_if(pads_.begin(), pads_.end(), [id](const Pad& p) { return p.id == id; });
  if (it == pads_.end()) return;
  SDL_GameControllerClose(it->controller);
  pads_.erase(it);
}

void Gamepads::closeAll() {
  for (Pad& pad : pads_) SDL_GameControllerClose(pad.controller);
  pads_.clear();
  repeat_ = DirectionRepeat{};
}

void Gamepads::updateHeld(double now, std::vector<Key>& out) {
  std::uint8_t held = 0;
  // Two pads holding Left count as one hold, which ends when both let go.
  for (const Pad& pad : pads_) held |= pad.buttons | pad.stick;
  repeat_.hold(held, now, out);
}

void Gamepads::press(Pad& pad, Uint8 button, bool down, double now, std::vector<Key>& out) {
  const bool was = pad.down[button];
  pad.down[button] = down;
  const std::optional<Action> action = actions_[button];
  if (!action) return;
  if (directionBit(*action) != 0) {
    // Rebuilt from all buttons still down: with two bound to Up, releasing one must leave Up held.
    pad.buttons = 0;
    for (std::size_t b = 0; b < pad.down.size(); ++b)
      if (pad.down[b] && actions_[b]) pad.buttons |= directionBit(*actions_[b]);
    updateHeld(now, out);
  } else if (down && !was) {
    out.push_back(*action == Action::Pause ? keyboard::kPause : gameKeyOf(*action));
  }
}

bool Gamepads::handle(const SDL_Event& event, double now, std::vector<Key>& out) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // Here `which` is a device index; in the other controller events it is the instance id.
      open(event.cdevice.which);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      close(event.cdevice.which);
      // Drops the directions the removed pad held, which would otherwise go on repeating.
      updateHeld(now, out);
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      Pad* pad = find(event.cbutton.which);
      if (pad && event.cbutton.button < SDL_CONTROLLER_BUTTON_MAX)
        press(*pad, event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN, now, out);
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      Pad* pad = find(event.caxis.which);
      if (!pad) return true;
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) pad->stickX = event.caxis.value;
      else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) pad->stickY = event.caxis.value;
      else return true;
      // Each event carries one axis, so the other comes from the pad's stored value.
      pad->stick = stickDirections(pad->stickX, pad->stickY, pad->stick);
      updateHeld(now, out);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace wh::sdl
