// The window and the terminal: the replay and the recording checked, the front end opened,
// then the games.
#include <optional>

#include "app/game_session.hpp"
#include "app/launch.hpp"
#include "app/open_front_end.hpp"

namespace wh {

int playInWindowOrTerminal(const CommandLine& options) {
  std::optional<Script> replay;
  if (!options.replay.empty()) replay = readScriptOrExit(options.replay, false);
  auto recordFile = openOutputOrExit("the recording", options.record);
  const auto frontEnd = openFrontEndOrExit(options);
  return playGames(*frontEnd, options, replay ? &*replay : nullptr, std::move(recordFile));
}

}  // namespace wh
