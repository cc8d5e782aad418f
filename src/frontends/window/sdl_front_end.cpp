#include "frontends/window/sdl_front_end.hpp"

#include <SDL.h>

#include <cstdlib>

#include "frontends/window/window_front_end.hpp"

namespace wh::sdl {
namespace {

bool environmentHas(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

// Left to itself SDL falls back to its offscreen driver when no display can be reached, and
// the game would run in a window nobody sees. Only real displays, then; an SDL_VIDEODRIVER
// in the environment still wins over this hint. Wayland is tried only where a compositor can
// be found at all: libwayland looks for its socket under XDG_RUNTIME_DIR unless
// WAYLAND_DISPLAY is a full path, and without either it prints an error of its own to stderr
// (ahead of the game's messages) before giving up.
void onlyRealDisplays() {
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const bool reachable = environmentHas("XDG_RUNTIME_DIR") || (wayland && wayland[0] == '/');
  SDL_SetHint(SDL_HINT_VIDEODRIVER, reachable ? "x11,wayland,KMSDRM" : "x11,KMSDRM");
}

}  // namespace

bool displayAvailable() {
  // Without a desktop session a window is not what the user wants, even where SDL could take
  // over a bare console; an explicit SDL_VIDEODRIVER is trusted.
  if (!environmentHas("DISPLAY") && !environmentHas("WAYLAND_DISPLAY") &&
      !environmentHas("SDL_VIDEODRIVER"))
    return false;
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  onlyRealDisplays();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  SDL_Quit();
  return true;
}

std::vector<Key> keysTheWindowKeeps() {
  return {keyboard::functionKey(10), keyboard::functionKey(11), keyboard::functionKey(12)};
}

std::unique_ptr<FrontEnd> makeFrontEnd(const FrontEndOptions& options) {
  onlyRealDisplays();
  return std::make_unique<WindowFrontEnd>(options);
}

}  // namespace wh::sdl
