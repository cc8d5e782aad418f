#pragma once
// The window front end as the program opens it.
#include <memory>

#include "machine/frontend.hpp"
#include "frontends/shared/frontend_options.hpp"

namespace wh::sdl {

// True when a window can be opened (an X11 or Wayland display is reachable).
bool displayAvailable();
// Opens the window; throws Fault{5, ...} when it cannot.
std::unique_ptr<FrontEnd> makeFrontEnd(const FrontEndOptions& options);

}  // namespace wh::sdl
