#pragma once
// The window's and the terminal's games on a front end already open: a game, its end screen,
// and another game for as long as the player asks for one; the display is given back only
// when the player quits.
#include <memory>

#include "app/command_line.hpp"
#include "machine/frontend.hpp"
#include "system/output_file.hpp"
#include "run/script.hpp"

namespace wh {

// Plays the games, each recorded to `recordFile` (none when null) and the next ones to
// FILE.2, FILE.3, ... of options.record, or watches `replay` (null for the player's games)
// again for as long as Enter asks. Gives the front end back (finish) and returns the exit
// status, the lines to report said.
int playGames(FrontEnd& frontEnd, const CommandLine& options, const Script* replay,
              std::unique_ptr<OutputFile> recordFile);

}  // namespace wh
