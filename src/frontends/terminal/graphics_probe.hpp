#pragma once
// Asks the terminal at start-up what it can show, waiting a short while for its answers.
#include <string>

#include "frontends/terminal/terminal_replies.hpp"

namespace wh::terminal {

class TerminalSession;

// How long the game waits for a terminal's answers before it takes it for one that has none.
inline constexpr double kProbeTimeout = 1.0;
// How long after start-up answers that were not in by then may still come (a slow link):
// meanwhile the key parser waits longer on what may be their parts.
inline constexpr double kLateAnswers = 30.0;

// Sends the questions and reads until the terminal has answered them all or the timeout has
// passed (a close signal cuts it short); a terminal that lists sixel is then asked its largest
// image, within the same timeout. Everything read lands in `received`, keys typed meanwhile
// with the answers, for the key parser, which drops the answers. Inside a multiplexer only
// what it passes on or answers itself is asked.
TerminalReplies probeGraphics(TerminalSession& session, std::string& received, bool multiplexer);

}  // namespace wh::terminal
