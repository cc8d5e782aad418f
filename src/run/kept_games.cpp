// The folder of kept games: listing it, keeping one more, and the rule of which stay.
#include "run/kept_games.hpp"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>

#include "machine/number_parse.hpp"
#include "run/output_file.hpp"
#include "run/script.hpp"
#include "run/text_file.hpp"
#include "run/user_messages.hpp"

namespace wh {
namespace {

constexpr std::string_view kSuffix = ".script";
// Two games kept at once in one folder each take the next free number, a few times over.
constexpr int kNameTries = 100;

// The game's number from a name that starts with digits and an underscore and ends in
// .script; nothing for any other file.
std::optional<std::int64_t> numberOf(std::string_view name) {
  if (!name.ends_with(kSuffix)) return std::nullopt;
  std::int64_t number = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
  if (error != std::errc() || end == name.data() || *end != '_' || number < 1) return std::nullopt;
  return number;
}

bool winsOver(const GameResult& a, const GameResult& b) {
  if (a.won != b.won) return a.won;
  if (a.won) return a.frames < b.frames;
  if (a.kills != b.kills) return a.kills > b.kills;
  return a.frames > b.frames;
}

float speedOf(const Script& script) {
  const float speed = leadingNumber(script.speed).value_or(1.0f);
  return speed == 0.0f ? 1.0f : speed;  // as start-up takes it
}

// Makes `folder` and the folders above it. Throws std::runtime_error.
void makeFolders(const std::string& folder) {
  for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
    const std::string part = folder.substr(0, slash);
    if (::mkdir(part.c_str(), 0777) != 0 && errno != EEXIST)
      throw std::runtime_error("cannot make the folder " + part + ": " + std::strerror(errno));
    if (slash == std::string::npos) return;
  }
}

std::string aside(const std::string& path, const std::string& why) {
  const std::string damaged = path + ".damaged";
  if (::rename(path.c_str(), damaged.c_str()) != 0)
    return messageLine("the kept game " + path + " is damaged (" + why +
                       ") and could not be set aside: " + std::strerror(errno));
  return messageLine("the kept game " + path + " is damaged (" + why + "); set aside as " + damaged);
}

}  // namespace

bool betterGame(const KeptGame& a, const KeptGame& b) { return winsOver(a.result, b.result); }

std::string keptGameName(std::int64_t number, std::time_t when, const GameResult& result) {
  std::tm local{};
  ::localtime_r(&when, &local);
  char date[32];
  std::strftime(date, sizeof date, "%Y-%m-%d_%H%M%S", &local);
  char digits[24];
  std::snprintf(digits, sizeof digits, "%06lld", static_cast<long long>(number));
  return std::string(digits) + "_" + date + "_" +
         std::string(endingName(result.won ? Ending::Victory : result.ending)) + "_" +
         std::to_string(result.kills) + "-kills" + std::string(kSuffix);
}

std::vector<KeptGame> gamesToRemove(std::vector<KeptGame> games) {
  std::sort(games.begin(), games.end(),
            [](const KeptGame& a, const KeptGame& b) { return a.number < b.number; });
  std::set<std::int64_t> staying;
  for (std::size_t i = games.size() > kLastGamesKept ? games.size() - kLastGamesKept : 0;
       i < games.size(); ++i)
    staying.insert(games[i].number);
  std::map<float, std::vector<const KeptGame*>> bySpeed;
  for (const auto& game : games) bySpeed[game.speed].push_back(&game);
  for (auto& [speed, atSpeed] : bySpeed) {
    // The earlier of two equal results keeps its place.
    std::stable_sort(atSpeed.begin(), atSpeed.end(),
                     [](const KeptGame* a, const KeptGame* b) { return betterGame(*a, *b); });
    for (std::size_t i = 0; i < atSpeed.size() && i < kBestGamesKept; ++i)
      staying.insert(atSpeed[i]->number);
  }
  std::vector<KeptGame> removed;
  for (const auto& game : games)
    if (!staying.contains(game.number)) removed.push_back(game);
  return removed;
}

std::vector<KeptGame> takeGamesNotKept(std::vector<KeptGame>& games) {
  std::vector<KeptGame> removed = gamesToRemove(games);
  for (const auto& old : removed)
    std::erase_if(games, [&](const KeptGame& game) { return game.number == old.number; });
  return removed;
}

std::optional<KeptGame> keptGameFrom(std::int64_t number, std::string_view text) {
  Script script;
  try {
    script = parseScriptText(text);
  } catch (const ScriptError&) {
    return std::nullopt;
  }
  if (!script.recorded) return std::nullopt;
  return KeptGame{"", number, speedOf(script), *script.recorded};
}

std::optional<KeptGame> lastGame(const std::vector<KeptGame>& games) {
  const auto last = std::max_element(games.begin(), games.end(), [](const auto& a, const auto& b) {
    return a.number < b.number;
  });
  if (last == games.end()) return std::nullopt;
  return *last;
}

std::optional<KeptGame> bestGame(const std::vector<KeptGame>& games, float speed) {
  std::optional<KeptGame> best;
  for (const auto& game : games) {
    if (game.speed != speed) continue;
    if (!best || betterGame(game, *best) ||
        (!betterGame(*best, game) && game.number < best->number))
      best = game;
  }
  return best;
}

std::vector<KeptGame> KeptGames::list(std::vector<std::string>& notes) const {
  std::vector<KeptGame> games;
  const std::unique_ptr<DIR, int (*)(DIR*)> folder(::opendir(folder_.c_str()), ::closedir);
  if (!folder) {
    if (errno == ENOENT) return games;
    throw std::runtime_error("cannot read the folder " + folder_ + ": " + std::strerror(errno));
  }
  while (const dirent* entry = ::readdir(folder.get())) {
    const std::string name = entry->d_name;
    const auto number = numberOf(name);
    if (!number) continue;
    const std::string path = folder_ + "/" + name;
    Script script;
    try {
      script = parseScriptText(readTextFile(path, kMaxScriptBytes));
    } catch (const TextFileError& error) {
      notes.push_back(messageLine("cannot read the kept game " + path + ": " + error.what()));
      continue;
    } catch (const ScriptError& error) {
      notes.push_back(aside(path, error.what()));
      continue;
    }
    if (!script.recorded) {
      notes.push_back(aside(path, "it has no end line"));
      continue;
    }
    games.push_back({path, *number, speedOf(script), *script.recorded});
  }
  std::sort(games.begin(), games.end(),
            [](const KeptGame& a, const KeptGame& b) { return a.number < b.number; });
  return games;
}

std::vector<KeptGame> KeptGames::keep(std::string_view text, std::vector<std::string>& notes) const {
  const Script script = parseScriptText(text);
  if (!script.recorded) throw std::runtime_error("the recording has no end line");
  makeFolders(folder_);
  std::vector<KeptGame> games = list(notes);
  KeptGame game{"", games.empty() ? 1 : games.back().number + 1, speedOf(script), *script.recorded};
  for (int tries = 0;; ++tries, ++game.number) {
    game.path = folder_ + "/" + keptGameName(game.number, std::time(nullptr), game.result);
    struct stat info {};
    if (::lstat(game.path.c_str(), &info) != 0) break;
    if (tries >= kNameTries) throw std::runtime_error("no free name in " + folder_);
  }
  OutputFile file("the kept game", game.path);
  file.stream() << text;
  file.commit();
  games.push_back(game);
  for (const auto& old : takeGamesNotKept(games)) {
    if (::unlink(old.path.c_str()) != 0 && errno != ENOENT)
      notes.push_back(messageLine("cannot remove the old kept game " + old.path + ": " +
                                  std::strerror(errno)));
  }
  return games;
}

}  // namespace wh
