#include "platform/sdl/sdl_front_end.hpp"

#include "platform/program_end.hpp"

namespace wh {

bool sdlDisplayAvailable() { return false; }

std::unique_ptr<FrontEnd> makeSdlFrontEnd(const FrontEndOptions&) {
  throw Fault{5, "setGraphicsMode: the window front end is not built yet"};
}

}  // namespace wh
