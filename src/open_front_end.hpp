#pragma once
// The choice of front end for a run: the one the command line names, or the best one here.
#include <memory>

#include "platform/command_line.hpp"
#include "platform/frontend.hpp"
#include "platform/headless/script.hpp"

namespace wh {

// Opens the front end; `script` is the headless run's script (null for the others). Throws
// Fault{5, ...} when none can be opened.
std::unique_ptr<FrontEnd> openFrontEnd(const CommandLine& options, const Script* script);

}  // namespace wh
