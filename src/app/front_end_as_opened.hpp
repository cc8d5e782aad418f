#pragma once
// The front end a launch plays on, as openFrontEnd gave it: the game's own programs take it
// as it is (front_end_as_opened.cpp); a benchmark's build of the program links its own
// version, which wraps it (bench/pacing/).
#include <memory>

#include "machine/frontend.hpp"

namespace wh {

std::unique_ptr<FrontEnd> frontEndAsOpened(std::unique_ptr<FrontEnd> opened);

}  // namespace wh
