#pragma once
// The choice of front end for a run: the one the command line names, or the best one here.
#include <memory>
#include <string>
#include <vector>

#include "app/command_line.hpp"
#include "machine/frontend.hpp"

namespace wh {

// The window or the terminal chosen for a launch that names neither, when one is there (else
// the choice stays automatic, for openFrontEnd to say so); and the player's keys that the
// front end cannot see given their actions' default keys back. Returns the lines that say
// so, one for each such action.
std::vector<std::string> settleFrontEnd(CommandLine& options);
// Opens the front end. Throws Fault{5, ...} when none can be opened.
std::unique_ptr<FrontEnd> openFrontEnd(const CommandLine& options);
// The front end, or "Error 5 ..." and EarlyExit with status 1.
std::unique_ptr<FrontEnd> openFrontEndOrExit(const CommandLine& options);

}  // namespace wh
