#pragma once
// What a keyboard, text or window event means to the game: keys for the key buffer, or a
// command for the window itself. Pure, so that the mapping can be checked event by event.
#include <SDL.h>

#include <vector>

#include "machine/keys.hpp"

namespace wh::sdl {

enum class WindowCommand {
  None,
  ToggleFullscreen,  // F11, Alt+Enter
  Screenshot,        // F12
  Clip,              // F10
  Close,             // the window's close button, the last window gone, Ctrl+C, Ctrl+Q
  Redraw,            // the window was exposed or changed size
  Minimised,
  Restored,          // back from minimised: also a redraw
  FocusLost,
  FocusGained,
};

struct TranslatedEvent {
  std::vector<Key> keys;
  WindowCommand command = WindowCommand::None;
  // A key-down that is the desktop's repeat of a held key. The text a key-down types comes
  // as the next event, so the caller carries this over to it.
  bool repeat = false;
};

// Printable characters come only from text input, so that a key which is also text (Space)
// never arrives twice; key-downs give the arrows, Esc, Enter, Backspace, and the keys only a
// binding gives a meaning: Tab, Pause, F1 to F9 (F10, F11 and F12 are the window's own).
TranslatedEvent translateEvent(const SDL_Event& event);

}  // namespace wh::sdl
