#include "platform/sdl/sdl_front_end.hpp"

#include <SDL.h>

#include <cstdlib>

#include "platform/sdl/window_front_end.hpp"

namespace wh {
namespace {

bool set(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

}  // namespace

bool sdlDisplayAvailable() {
  // Without a desktop session a window is not what the user wants, even where SDL could take
  // over a bare console; an explicit SDL_VIDEODRIVER is trusted.
  if (!set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER")) return false;
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  SDL_Quit();
  return true;
}

std::unique_ptr<FrontEnd> makeSdlFrontEnd(const FrontEndOptions& options) {
  return std::make_unique<sdl::WindowFrontEnd>(options);
}

}  // namespace wh
