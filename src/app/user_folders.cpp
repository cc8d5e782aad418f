/*
 * Works out per-user folders from the environment, read through `lookup`; an empty string means
 * that no folder is known.
 */
#include "app/user_folders.hpp"

namespace wh {

std::string userFolder(const Lookup& lookup, const char* variable, const char* fallback) {
  // A relative path is passed over: XDG_DATA_HOME=data with HOME=/h gives /h/.local/share.
  if (const char* set = lookup(variable); set != nullptr && set[0] == '/') return set;
  if (const char* home = lookup("HOME"); home != nullptr && home[0] != '\0')
    return std::string(home) + "/" + fallback;
  return {};
}

std::string usualKeptGamesFolder(const Lookup& lookup) {
  const std::string data = userFolder(lookup, "XDG_DATA_HOME", ".local/share");
  // Empty must stay empty, or the result would be /walkerhunt/games at the root.
  return data.empty() ? data : data + "/walkerhunt/games";
}

}  // namespace wh
