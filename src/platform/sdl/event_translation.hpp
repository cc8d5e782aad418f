#pragma once
// What a keyboard, text or window event means to the game: keys for the key buffer, or a
// command for the window itself. Pure, so that the mapping can be checked event by event.
#include <SDL.h>

#include <vector>

#include "platform/keys.hpp"

namespace wh::sdl {

enum class WindowCommand {
  None,
  ToggleFullscreen,  // F11, Alt+Enter
  Screenshot,        // F12
  Close,             // the window's close button, or the last window gone
  Redraw,            // the window was exposed or changed size
};

struct TranslatedEvent {
  std::vector<Key> keys;
  WindowCommand command = WindowCommand::None;
};

// Printable characters come only from text input, so that a key which is also text (Space)
// never arrives twice; key-downs give the arrows, Esc, Enter and Backspace.
TranslatedEvent translateEvent(const SDL_Event& event);

}  // namespace wh::sdl
