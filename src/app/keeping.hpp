#pragma once
// Every game kept, when the player asks: the recording copied as the game is played, kept
// once it has ended, and the record it makes for the end screen; --replay-last and
// --replay-best find their game.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.hpp"
#include "run/kept_games.hpp"

namespace wh {

// Keeps the recording `text` among the games in `line.keptGames`. Returns the player's record
// at the game's speed, or nothing when the game could not be kept (no folder, as when HOME is
// not set, a full disk); `notes` gets a line for that, and for any damaged file set aside.
std::optional<KeptRecord> keepGame(const CommandLine& line, std::string_view text,
                                   std::vector<std::string>& notes);

// For --replay-last and --replay-best: the kept game to watch, put in `line.replay`. Throws
// std::runtime_error when there is none; `notes` gets a line for each damaged file set aside.
void chooseKeptReplay(CommandLine& line, std::vector<std::string>& notes);

}  // namespace wh
