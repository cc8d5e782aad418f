#include "frontends/window/x11_errors.hpp"

#if WALKERHUNT_HAVE_X11
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#endif

namespace wh::sdl {

#if WALKERHUNT_HAVE_X11
namespace {

// Xlib calls its error handler with no context of ours: the one window watched and what
// the server said of it live here, for the process's one game window.
XID gWatched = 0;
bool gGone = false;
bool gLost = false;
XErrorHandler gPrevious = nullptr;

int onXError(Display* display, XErrorEvent* error) {
  if (gWatched != 0 && error->resourceid == gWatched &&
      (error->error_code == BadWindow || error->error_code == BadDrawable)) {
    gGone = true;
    return 0;
  }
  return gPrevious != nullptr ? gPrevious(display, error) : 0;
}

// The connection to the X server is broken (the server has gone): Xlib's own handlers print
// "X connection ... broken" and exit. These only take note; from then on Xlib's calls on the
// display return at once, and the game ends at its next look.
void onIoErrorExit(Display*, void*) { gLost = true; }

// Every connection SDL opens (the window's, its input method's, ...): the exit that comes
// after this is the one set here.
int onIoError(Display* display) {
  gLost = true;
  XSetIOErrorExitHandler(display, onIoErrorExit, nullptr);
  return 0;
}

}  // namespace

void ForeignDestroyWatch::installHandler() {
  const XErrorHandler found = XSetErrorHandler(onXError);
  if (found != onXError) gPrevious = found;
  XSetIOErrorHandler(onIoError);
}

ForeignDestroyWatch::ForeignDestroyWatch(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  display_ = info.info.x11.display;
  gWatched = info.info.x11.window;
  gGone = false;
  gLost = false;
  XSetIOErrorExitHandler(info.info.x11.display, onIoErrorExit, nullptr);
}

bool ForeignDestroyWatch::windowGone() const { return gGone; }

bool ForeignDestroyWatch::displayLost() const { return gLost; }

void ForeignDestroyWatch::beforeDestroy() const {
  if (display_ == nullptr || gLost) return;
  settle();  // the errors of what SDL asked so far tell whether the window is gone
  if (!gGone) return;
  XEvent unmapped{};
  unmapped.xunmap.type = UnmapNotify;
  unmapped.xunmap.display = static_cast<Display*>(display_);
  unmapped.xunmap.event = gWatched;
  unmapped.xunmap.window = gWatched;
  XPutBackEvent(static_cast<Display*>(display_), &unmapped);
}

void ForeignDestroyWatch::settle() const {
  if (display_ != nullptr && !gLost) XSync(static_cast<Display*>(display_), False);
}

#else

void ForeignDestroyWatch::installHandler() {}
ForeignDestroyWatch::ForeignDestroyWatch(SDL_Window*) {}
bool ForeignDestroyWatch::windowGone() const { return false; }
bool ForeignDestroyWatch::displayLost() const { return false; }
void ForeignDestroyWatch::beforeDestroy() const {}
void ForeignDestroyWatch::settle() const {}

#endif

}  // namespace wh::sdl
