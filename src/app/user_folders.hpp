#pragma once
// The player's own folders, as the XDG base directories name them.
#include <functional>
#include <string>

namespace wh {

using Lookup = std::function<const char*(const char*)>;

// `variable` (XDG_CONFIG_HOME, XDG_DATA_HOME) when it is an absolute path, else
// $HOME/`fallback` (.config, .local/share); empty when not even HOME is known. `lookup`
// returns null for a variable that is not set.
std::string userFolder(const Lookup& lookup, const char* variable, const char* fallback);

// The folder of the kept games: $XDG_DATA_HOME/walkerhunt/games, by default
// ~/.local/share/walkerhunt/games; empty when not even HOME is known.
std::string usualKeptGamesFolder(const Lookup& lookup);

}  // namespace wh
