#pragma once
// The player's own folders, as the XDG base directories name them.
#include <functional>
#include <string>

namespace wh {

using Lookup = std::function<const char*(const char*)>;

// A folder the environment names, or why there is none.
struct UserFolder {
  std::string path;  // empty when there is none
  std::string why;   // then "HOME is not set", "XDG_DATA_HOME is not an absolute path", ...
};

// `variable` (XDG_CONFIG_HOME, XDG_DATA_HOME) when it is set, else $HOME/`fallback` (.config,
// .local/share). Only an absolute path names a folder: a relative one would name another
// folder wherever the program is started. An empty variable is one not set; with
// `relativeIgnored` a relative `variable` is too, and HOME is looked at. `lookup` returns null
// for a variable that is not set.
UserFolder userFolder(const Lookup& lookup, const char* variable, const char* fallback, bool relativeIgnored);

// The folder of the kept games: $XDG_DATA_HOME/walkerhunt/games, by default
// ~/.local/share/walkerhunt/games; none when HOME is not known, and none for a relative
// XDG_DATA_HOME, which is no place to write.
UserFolder usualKeptGamesFolder(const Lookup& lookup);

}  // namespace wh
