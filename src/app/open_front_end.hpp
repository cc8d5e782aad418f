#pragma once
// The choice of front end for a run: the one the command line names, or the best one here.
#include <memory>

#include "app/command_line.hpp"
#include "machine/frontend.hpp"

namespace wh {

// Opens the front end. Throws Fault{5, ...} when none can be opened.
std::unique_ptr<FrontEnd> openFrontEnd(const CommandLine& options);
// The front end, or "Error 5 ..." and EarlyExit with status 1.
std::unique_ptr<FrontEnd> openFrontEndOrExit(const CommandLine& options);

}  // namespace wh
