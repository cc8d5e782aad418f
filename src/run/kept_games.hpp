#pragma once
// The games kept for the player: each one's recording in one folder, named by its number,
// date and result; the last 50 and the best 10 at each speed stay, the rest are removed. What
// a game came to is read from its recording's end line, never by playing it again.
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "run/game_result.hpp"
#include "run/script.hpp"

namespace wh {

inline constexpr std::size_t kLastGamesKept = 50;
inline constexpr std::size_t kBestGamesKept = 10;  // at each speed
// The numbers a kept game's name may have: a file named past them is left out.
inline constexpr std::int64_t kLargestGameNumber = 999'999'999;

struct KeptGame {
  std::string path;
  std::int64_t number = 0;  // the games in the order played, from 1
  float speed = 1.0f;       // the speed factor the game ran at
  GameResult result;
};

// The player's record, when games are kept: the best at the game's speed and how many games
// have been played.
struct KeptRecord {
  GameResult best;
  float speed = 1.0f;
  std::int64_t played = 0;
};

// True when `a` is a better result than `b` at one speed: a victory in fewer frames; else,
// without a victory, more kills, then more frames survived.
bool betterGame(const KeptGame& a, const KeptGame& b);

// "000042_2026-12-24_210814_victory_5-kills.script", the date and time local.
std::string keptGameName(std::int64_t number, std::time_t when, const GameResult& result);

// The games that stay: the last kLastGamesKept and the best kBestGamesKept at each speed.
// Returns those to remove.
std::vector<KeptGame> gamesToRemove(std::vector<KeptGame> games);

// Takes the games no longer kept (gamesToRemove) out of `games`, and returns them.
std::vector<KeptGame> takeGamesNotKept(std::vector<KeptGame>& games);

// The game numbered `number` from its recording's text, or from the recording read; nothing
// when the text is no recording or has no end line.
std::optional<KeptGame> keptGameFrom(std::int64_t number, std::string_view text);
std::optional<KeptGame> keptGameFrom(std::int64_t number, const Script& script);

// The newest game, and the best at `speed`.
std::optional<KeptGame> lastGame(const std::vector<KeptGame>& games);
std::optional<KeptGame> bestGame(const std::vector<KeptGame>& games, float speed);

// The player's record from the games kept, the newest among them: the best at its speed and
// its number, the games played; nothing when none is kept.
std::optional<KeptRecord> recordOf(const std::vector<KeptGame>& games);

// The time `frames` take at `speed`, "2:31"; a time too long to mean anything (a speed near 0)
// is "over 99 hours".
std::string playingTime(std::int64_t frames, float speed);

// A folder of kept games.
class KeptGames {
 public:
  explicit KeptGames(std::string folder) : folder_(std::move(folder)) {}

  // Every kept game, oldest first. A recording that cannot be read as one is set aside as
  // NAME.damaged (NAME.damaged.2, ... when that is taken), and `notes` gets a line saying so;
  // so does a file that is not a regular file, or named with a number out of range, which is
  // left as it is.
  std::vector<KeptGame> list(std::vector<std::string>& notes) const;

  // Keeps the recording `text` as the next game, written whole and then put under a name
  // nothing has taken (the number after, when a game ending in the same moment took it), and
  // removes the games no longer kept. Returns the games now kept. Throws std::runtime_error
  // (OutputError for a failed write) when it could not be kept.
  std::vector<KeptGame> keep(std::string_view text, std::vector<std::string>& notes) const;

  const std::string& folder() const { return folder_; }

 private:
  // list(), and the highest number a file's name in range has, readable or not.
  std::vector<KeptGame> scan(std::vector<std::string>& notes, std::int64_t& highest) const;

  std::string folder_;
};

}  // namespace wh
