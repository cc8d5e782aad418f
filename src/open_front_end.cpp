/*
 * Turns the command line's choice into one front end owned by the caller; the automatic choice
 * tries a window first, then a terminal.
 */
#include "open_front_end.hpp"

#include "platform/headless/headless_front_end.hpp"
#include "platform/program_end.hpp"
#include "platform/sdl/sdl_front_end.hpp"
#include "platform/terminal/terminal_front_end.hpp"

namespace wh {

std::unique_ptr<FrontEnd> openFrontEnd(const CommandLine& options, const Script* script) {
  switch (options.frontEnd) {
    case FrontEndChoice::Headless:
      // Needs a non-null script; no other case reads it.
      return std::make_unique<HeadlessFrontEnd>(*script);
    case FrontEndChoice::Window:
      return makeSdlFrontEnd(options.frontEndOptions);
    case FrontEndChoice::Terminal:
      return makeTerminalFrontEnd(options.frontEndOptions);
    case FrontEndChoice::Automatic:
      // The probe settles the branch: if the window then fails to open, the fault goes to the
      // caller and the terminal is not tried.
      if (sdlDisplayAvailable()) return makeSdlFrontEnd(options.frontEndOptions);
      if (terminalAvailable()) return makeTerminalFrontEnd(options.frontEndOptions);
      throw Fault{5, "setGraphicsMode: no display (DISPLAY is not set) and no terminal"};
  }
  return nullptr;
}

}  // namespace wh
