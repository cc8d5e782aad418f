/*
 * Turns environment variables, read through the caller's `lookup`, into an absolute folder path or
 * the reason there is none; nothing here looks at the disk or creates a folder.
 */
#include "app/user_folders.hpp"

namespace wh {
namespace {

// The variable's value; nothing for one that is not set or is empty.
std::string valueOf(const Lookup& lookup, const char* variable) {
  const char* value = lookup(variable);
  return value != nullptr ? value : "";
}

}  // namespace

UserFolder userFolder(const Lookup& lookup, const char* variable, const char* fallback, bool relativeIgnored) {
  const std::string set = valueOf(lookup, variable);
  if (!set.empty() && set[0] == '/') return {set, {}};
  if (!set.empty() && !relativeIgnored) return {{}, std::string(variable) + " is not an absolute path"};
  const std::string home = valueOf(lookup, "HOME");
  if (home.empty()) return {{}, "HOME is not set"};
  if (home[0] != '/') return {{}, "HOME is not an absolute path"};
  return {home + "/" + fallback, {}};
}

UserFolder usualKeptGamesFolder(const Lookup& lookup) {
  UserFolder data = userFolder(lookup, "XDG_DATA_HOME", ".local/share", false);
  // With no folder the path must stay empty: appending regardless would turn the failure into the
  // absolute path /walkerhunt/games.
  if (!data.path.empty()) data.path += "/walkerhunt/games";
  return data;
}

}  // namespace wh
