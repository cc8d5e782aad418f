#pragma once
// The settings file: lines "key = value" and # comments, the keys those of the command line's
// options marked as settings. The game reads it and never writes it.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.hpp"

namespace wh {

// The usual settings file: $XDG_CONFIG_HOME/walkerhunt/walkerhunt.conf, or
// ~/.config/walkerhunt/walkerhunt.conf when XDG_CONFIG_HOME is unset or not an absolute path;
// empty when HOME is not known either (unset, empty or relative). `lookup` returns null for a
// variable that is not set.
std::string usualSettingsPath(const std::function<const char*(const char*)>& lookup);

// Applies the settings in `text`, the contents of `name`, to `line`. Returns one line for each
// line that is not a setting or whose value its option does not take, which is skipped.
std::vector<std::string> applySettings(std::string_view text, std::string_view name,
                                       CommandLine& line);

// Reads the settings file `path` into `line`; returns the lines to say on standard error. A
// file missing from the usual place is no settings at all; a missing file the player named
// (`named`, by --config) or one that cannot be read, or that is not a regular file (a pipe, a
// device), is one line, and no settings. A byte order mark before the first line is skipped;
// lines end in LF, CRLF or CR; yes and no are read in any case.
std::vector<std::string> readSettings(const std::string& path, bool named, CommandLine& line);

}  // namespace wh
