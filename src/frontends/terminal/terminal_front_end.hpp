#pragma once
// The terminal front end as the program opens it.
#include <memory>
#include <vector>

#include "machine/frontend.hpp"
#include "frontends/shared/frontend_options.hpp"

namespace wh::terminal {

// True when standard input and output are both a terminal (which may still be one that cannot
// show the picture: opening the front end then says so).
bool available();
// The keys a terminal never sends: Pause.
std::vector<Key> keysNoTerminalSends();
// Takes over the terminal; throws Fault{5, ...} when it cannot.
std::unique_ptr<FrontEnd> makeFrontEnd(const FrontEndOptions& options);

}  // namespace wh::terminal
