/*
 * Keeps the open controllers and turns their events into keys. handle finds the pad by its
 * instance id and updates its d-pad or stick bits; updateHeld then merges the bits of all pads
 * into one set for the shared DirectionRepeat, which types the arrows. The other buttons type
 * their key once on the press and do not repeat.
 */
#include "frontends/window/gamepads.hpp"

#include <algorithm>

namespace wh::sdl {
namespace {

std::uint8_t dpadBit(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return kHoldUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return kHoldDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return kHoldLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return kHoldRight;
    default: return 0;
  }
}

}  // namespace

// The pointer leads into pads_, so it holds only until a pad is added or removed.
Gamepads::Pad* Gamepads::find(SDL_JoystickID id) {
  auto it = std::find_if(pads_.begin(), pads_.end(), [id](const Pad& p) { return p.id == id; });
  return it == pads_.end() ? nullptr : &*it;
}

void Gamepads::open(int deviceIndex) {
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (!controller) return;
  // Later events name the controller by this instance id, not by the device index it was opened
  // with.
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
  // A fresh repeater forgets the held directions, which would otherwise go on typing with no pad
  // left.
  repeat_ = DirectionRepeat{};
}

void Gamepads::updateHeld(double now, std::vector<Key>& out) {
  std::uint8_t held = 0;
  // The same direction held on two pads, or on d-pad and stick together, is one hold: letting go
  // of one of them neither ends it nor types again.
  for (const Pad& pad : pads_) held |= pad.dpad | pad.stick;
  repeat_.hold(held, now, out);
}

bool Gamepads::handle(const SDL_Event& event, double now, std::vector<Key>& out) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // Here `which` is a device index; in the other controller events below it is an instance id.
      open(event.cdevice.which);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      close(event.cdevice.which);
      // Merging again without the removed pad ends the directions it held, which would otherwise
      // repeat on.
      updateHeld(now, out);
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      Pad* pad = find(event.cbutton.which);
      if (!pad) return true;
      const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
      const Uint8 button = event.cbutton.button;
      if (const std::uint8_t bit = dpadBit(button)) {
        pad->dpad = static_cast<std::uint8_t>(down ? (pad->dpad | bit) : (pad->dpad & ~bit));
        updateHeld(now, out);
      } else if (down && (button == SDL_CONTROLLER_BUTTON_A || button == SDL_CONTROLLER_BUTTON_B)) {
        out.push_back(keys::kSpace);
      } else if (down && (button == SDL_CONTROLLER_BUTTON_START ||
                          button == SDL_CONTROLLER_BUTTON_BACK)) {
        out.push_back(keys::kEsc);
      }
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      Pad* pad = find(event.caxis.which);
      if (!pad) return true;
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) pad->stickX = event.caxis.value;
      else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) pad->stickY = event.caxis.value;
      else return true;
      // Each event reports one axis, so both are kept and judged together; the earlier bits let a
      // pushed stick stay pushed down to the release threshold.
      pad->stick = stickDirections(pad->stickX, pad->stickY, pad->stick);
      updateHeld(now, out);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace wh::sdl
