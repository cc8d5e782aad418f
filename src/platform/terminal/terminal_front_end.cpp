/*
 * Reports that no terminal is available and answers a request for its front end with fault 5.
 */
#include "platform/terminal/terminal_front_end.hpp"

#include "platform/program_end.hpp"

namespace wh {

bool terminalAvailable() { return false; }

std::unique_ptr<FrontEnd> makeTerminalFrontEnd(const FrontEndOptions&) {
  throw Fault{5, "setGraphicsMode: the terminal front end is not built yet"};
}

}  // namespace wh
