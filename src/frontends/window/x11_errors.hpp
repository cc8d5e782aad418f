#pragma once
// The game's window destroyed by another program (`xdotool windowclose`, `xkill -id`): SDL's
// next request about it draws an X error, on which Xlib's own handler prints "BadWindow"
// and exits with status 1. This watch takes the errors about the window instead, so that the
// game ends as when the window is closed. Other errors go to the handler found before.
// The X server itself gone (killed, its connection cut): Xlib's I/O error handlers would exit
// at once, losing the run's outputs; here the loss is only noted, for the game to end on it.
// Nothing is watched under Wayland or in a build without Xlib.
#include <SDL.h>

namespace wh::sdl {

class ForeignDestroyWatch {
 public:
  // Puts the handler in place; call it before SDL's video starts, so that SDL's own handler
  // passes errors on to it and SDL puts it back (not Xlib's) when it closes its displays.
  static void installHandler();

  // Watches `window` (the handler must be in place).
  explicit ForeignDestroyWatch(SDL_Window* window);
  ForeignDestroyWatch(const ForeignDestroyWatch&) = delete;
  ForeignDestroyWatch& operator=(const ForeignDestroyWatch&) = delete;

  // True once the X server has said the window no longer exists.
  bool windowGone() const;
  // True once the connection to the X server is broken (the server has gone away).
  bool displayLost() const;
  // Call before SDL_DestroyWindow: SDL waits for the server to say that the window it hides
  // is unmapped, which a destroyed window never is; it is told so itself.
  void beforeDestroy() const;
  // Has the errors of every request made so far handled here (call it after destroying the
  // window: SDL puts Xlib's handler back before it closes the display).
  void settle() const;

 private:
  void* display_ = nullptr;  // the Display SDL's window is on; null when not X11
};

}  // namespace wh::sdl
