#pragma once
// The window front end as the program opens it.
#include <memory>
#include <vector>

#include "machine/frontend.hpp"
#include "frontends/shared/frontend_options.hpp"

namespace wh::sdl {

// True when a window can be opened (an X11 or Wayland display is reachable).
bool displayAvailable();
// The keys the window keeps for itself, which no binding can have: F10, F11 and F12.
std::vector<Key> keysTheWindowKeeps();
// Opens the window; throws Fault{5, ...} when it cannot.
std::unique_ptr<FrontEnd> makeFrontEnd(const FrontEndOptions& options);

}  // namespace wh::sdl
