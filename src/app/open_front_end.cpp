/*
 * Picks, opens and wraps the front end of a run. settleFrontEnd comes first and writes its choice
 * into the options; openFrontEnd then builds what the options name, and openFrontEndOrExit turns a
 * Fault on the way into a said line and an early exit. A front end left out of the build counts as
 * not available, and naming it faults only when it is opened.
 */
#include "app/open_front_end.hpp"

#include <string>
#include <vector>

#include "app/front_end_as_opened.hpp"
#include "app/launch.hpp"
#include "run/headless_front_end.hpp"
#include "machine/program_end.hpp"
// Only the front ends this build has (the CMake options WALKERHUNT_WINDOW, WALKERHUNT_TERMINAL).
#if WALKERHUNT_WINDOW
#include "frontends/window/sdl_front_end.hpp"
#endif
#if WALKERHUNT_TERMINAL
#include "frontends/terminal/terminal_front_end.hpp"
#endif

namespace wh {
namespace {

std::unique_ptr<FrontEnd> openWindow(const FrontEndOptions& options) {
#if WALKERHUNT_WINDOW
  return sdl::makeFrontEnd(options);
#else
  (void)options;
  throw Fault{5, "setGraphicsMode: this walkerhunt is built without the window"};
#endif
}

std::unique_ptr<FrontEnd> openTerminal(const FrontEndOptions& options) {
#if WALKERHUNT_TERMINAL
  return terminal::makeFrontEnd(options);
#else
  (void)options;
  throw Fault{5, "setGraphicsMode: this walkerhunt is built without the terminal"};
#endif
}

bool windowAvailable() {
#if WALKERHUNT_WINDOW
  return sdl::displayAvailable();
#else
  return false;
#endif
}

bool terminalAvailable() {
#if WALKERHUNT_TERMINAL
  return terminal::available();
#else
  return false;
#endif
}

}  // namespace

std::vector<std::string> settleFrontEnd(CommandLine& options) {
  if (options.frontEnd == FrontEndChoice::Automatic) {
    if (windowAvailable()) options.frontEnd = FrontEndChoice::Window;
    else if (terminalAvailable()) options.frontEnd = FrontEndChoice::Terminal;
  }
  // A reference into the options, so what forgetUnseen changes is what the front end is later
  // opened with.
  KeyBindings& keys = options.frontEndOptions.keys;
  switch (options.frontEnd) {
    case FrontEndChoice::Window:
#if WALKERHUNT_WINDOW
      return keys.forgetUnseen(sdl::keysTheWindowKeeps(), "the window");
#else
      break;
#endif
    case FrontEndChoice::Terminal:
#if WALKERHUNT_TERMINAL
      return keys.forgetUnseen(terminal::keysNoTerminalSends(), "the terminal");
#else
      break;
#endif
    case FrontEndChoice::Automatic:
    case FrontEndChoice::Headless:
      break;
  }
  return {};
}

std::unique_ptr<FrontEnd> openFrontEndOrExit(const CommandLine& options) {
  try {
    // Opening and wrapping both sit inside the try. Only a Fault becomes status 1; other
    // exceptions pass through to the caller.
    return frontEndAsOpened(openFrontEnd(options));
  } catch (const Fault& fault) {
    sayLine(fault.message());  // the status says the fault, whether or not this is read
    throw EarlyExit{kFaulted};
  }
}

std::unique_ptr<FrontEnd> openFrontEnd(const CommandLine& options) {
  switch (options.frontEnd) {
    case FrontEndChoice::Headless:
      return std::make_unique<HeadlessFrontEnd>();
    case FrontEndChoice::Window:
      return openWindow(options.frontEndOptions);
    case FrontEndChoice::Terminal:
      return openTerminal(options.frontEndOptions);
    case FrontEndChoice::Automatic:
      // Probes again, for options never settled or settled when nothing was there; a display that
      // has appeared since is used.
      if (windowAvailable()) return openWindow(options.frontEndOptions);
      if (terminalAvailable()) return openTerminal(options.frontEndOptions);
      throw Fault{5, "setGraphicsMode: no display for a window and no terminal"};
  }
  // Each case returns or throws, so only a value that none of them names gets here.
  return nullptr;
}

}  // namespace wh
