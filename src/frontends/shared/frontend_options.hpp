#pragma once
// Choices a user makes on the command line or in the settings that the window and terminal
// front ends read.
#include <string>

#include "frontends/shared/key_bindings.hpp"

namespace wh {

// How the terminal shows the picture: asked of the terminal, braille characters, or true
// pixels in sixel or in the kitty graphics protocol.
enum class TerminalGraphics { Auto, Braille, Sixel, Kitty };

struct FrontEndOptions {
  int scale = 0;              // window: starting size as a whole factor; 0 fits the desktop
  bool squarePixels = false;  // window: 1:1 pixels instead of the monitor's 4:3 shape
  bool fullscreen = false;    // window: starts in fullscreen, as after F11
  bool mute = false;          // no sound
  TerminalGraphics graphics = TerminalGraphics::Auto;  // terminal: how the picture is shown
  std::string frameLog;       // the frame log (WALKERHUNT_FRAME_LOG); empty: none
  int clipSeconds = 10;       // the game time a clip (F10, c) holds
  KeyBindings keys;           // the player's keys (key-ACTION settings)
  PadBindings pad;            // window: the player's gamepad buttons (pad-ACTION settings)
};

}  // namespace wh
