#pragma once
#include <memory>

#include "platform/frontend.hpp"
#include "platform/frontend_options.hpp"

namespace wh {

// True when a window can be opened (an X11 or Wayland display is reachable).
bool sdlDisplayAvailable();
// Opens the window; throws Fault{5, ...} when it cannot.
std::unique_ptr<FrontEnd> makeSdlFrontEnd(const FrontEndOptions& options);

}  // namespace wh
