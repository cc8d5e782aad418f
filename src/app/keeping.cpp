/*
 * Stores a played game's recording and finds a stored one to replay; a failure to store becomes a
 * note and no record, while a failure to find one throws.
 */
#include "app/keeping.hpp"

#include <stdexcept>

#include "run/script.hpp"
#include "system/user_messages.hpp"

namespace wh {

std::optional<KeptRecord> keepGame(const CommandLine& line, std::string_view text,
                                   std::vector<std::string>& notes) {
  try {
    // A window closed at the prompt played no game.
    if (const Script script = parseScriptText(text); script.polls && *script.polls == 0) return std::nullopt;
    // Caught just below, so the reason ends up in the note and the caller sees only an empty
    // record.
    if (line.keptGames.empty()) throw std::runtime_error(line.noKeptGames);
    return recordOf(KeptGames(line.keptGames).keep(text, notes));
  } catch (const std::exception& error) {
    notes.push_back(messageLine(std::string("the game was not kept: ") + error.what()));
    return std::nullopt;
  }
}

void chooseKeptReplay(CommandLine& line, std::vector<std::string>& notes) {
  if (!line.replayLast && !line.replayBest) return;
  if (line.keptGames.empty()) throw std::runtime_error("no folder for kept games: " + line.noKeptGames);
  const auto games = KeptGames(line.keptGames).list(notes);
  // Needed for replayBest too, as its speed picks the games compared; with both flags set,
  // replayLast wins.
  const auto last = lastGame(games);
  if (!last) throw std::runtime_error("no game kept in " + line.keptGames);
  // The best at the speed the player played last.
  line.replay = line.replayLast ? last->path : bestGame(games, last->speed)->path;
}

}  // namespace wh
