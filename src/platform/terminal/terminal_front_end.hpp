#pragma once
#include <memory>

#include "platform/frontend.hpp"
#include "platform/frontend_options.hpp"

namespace wh {

// True when standard input and output are both a terminal.
bool terminalAvailable();
// Takes over the terminal; throws Fault{5, ...} when it cannot.
std::unique_ptr<FrontEnd> makeTerminalFrontEnd(const FrontEndOptions& options);

}  // namespace wh
