// The folder of kept games: listing it, keeping one more, and the rule of which stay.
#include "run/kept_games.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <thread>

#include "machine/number_conversion.hpp"
#include "machine/number_parse.hpp"
#include "system/new_files.hpp"
#include "run/script.hpp"
#include "system/text_file.hpp"
#include "system/user_messages.hpp"

namespace wh {
namespace {

constexpr std::string_view kSuffix = ".script";
// Two games kept at once in one folder each take the next free number, a few times over.
constexpr int kNameTries = 100;
// How long a game's end waits for another program keeping a game in the same folder.
constexpr auto kLockWait = std::chrono::seconds(5);
// Frames a second at speed 1.
constexpr double kFramesPerSecond = 20.0;
constexpr double kLongestTimeShown = 99.0 * 3600.0;

// What a file's name says: a kept game's names start with digits and an underscore and end in
// .script; their number is from 1 to kLargestGameNumber.
struct NameNumber {
  bool game = false;       // a kept game's name
  std::int64_t number = 0; // 0 when out of range
};

NameNumber numberOf(std::string_view name) {
  if (!name.ends_with(kSuffix) || name.empty() || name[0] < '0' || name[0] > '9') return {};
  std::int64_t number = 0;
  // Past the digits even for a number too large for its type.
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
  if ((error != std::errc() && error != std::errc::result_out_of_range) || *end != '_') return {};
  const bool inRange = error == std::errc() && number >= 1 && number <= kLargestGameNumber;
  return {true, inRange ? number : 0};
}

// Holds the folder's lock while it lives, so that games ending in the same moment are kept
// one after the other. One that another program holds for too long is not waited for: the new
// file still takes a name nothing has.
class FolderLock {
 public:
  explicit FolderLock(const std::string& folder)
      : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (fd_ < 0) return;
    const auto deadline = std::chrono::steady_clock::now() + kLockWait;
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0 && (errno == EWOULDBLOCK || errno == EINTR) &&
           std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ~FolderLock() {
    if (fd_ >= 0) ::close(fd_);  // which lets the lock go
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  int fd_;
};

// A won game beats one not won. Between two wins the one with fewer frames is better; otherwise
// more kills decide, then more frames survived. Equal results give false both ways, as sorting
// requires.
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
  // The search starts at 1 to pass over the leading slash of an absolute path. For a/b/c it makes
  // a, then a/b, then a/b/c, where no slash is left and the loop ends.
  for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
    const std::string part = folder.substr(0, slash);
    // A folder that already exists is fine, also when another process made it a moment ago.
    if (::mkdir(part.c_str(), 0777) != 0 && errno != EEXIST)
      throw std::runtime_error("cannot make the folder " + part + ": " + std::strerror(errno));
    if (slash == std::string::npos) return;
  }
}

// Moves a damaged file out of the way, to NAME.damaged, or NAME.damaged.2, ... when that is
// taken: a file set aside earlier is never replaced.
std::string aside(const std::string& path, const std::string& why) {
  const std::string said = "the kept game " + path + " is damaged (" + why + ")";
  std::string damaged = path + ".damaged";
  int error = moveToFreeName(path, damaged);
  for (int n = 2; error == EEXIST && n <= kNameTries; ++n) {
    damaged = path + ".damaged." + std::to_string(n);
    error = moveToFreeName(path, damaged);
  }
  if (error != 0) return messageLine(said + " and could not be set aside: " + std::strerror(error));
  return messageLine(said + "; set aside as " + damaged);
}

}  // namespace

bool betterGame(const KeptGame& a, const KeptGame& b) { return winsOver(a.result, b.result); }

std::string keptGameName(std::int64_t number, std::time_t when, const GameResult& result) {
  std::tm local{};
  ::localtime_r(&when, &local);
  char date[32];
  std::strftime(date, sizeof date, "%Y-%m-%d_%H%M%S", &local);
  std::string name;
  appendWhole(name, number, 6);
  return name + "_" + date + "_" +
         std::string(endingName(result.won ? Ending::Victory : result.ending)) + "_" +
         std::to_string(result.kills) + "-kills" + std::string(kSuffix);
}

// A game stays if it is among the latest ones or among the best at its own speed; the rest are
// returned, in number order. Taking the list by value leaves the caller's order alone.
std::vector<KeptGame> gamesToRemove(std::vector<KeptGame> games) {
  std::sort(games.begin(), games.end(),
            [](const KeptGame& a, const KeptGame& b) { return a.number < b.number; });
  std::set<std::int64_t> staying;
  // The size is compared before subtracting because it is unsigned. With 12 games and a limit of
  // 10 the loop starts at index 2; with 10 or fewer it starts at 0 and all stay.
  for (std::size_t i = games.size() > kLastGamesKept ? games.size() - kLastGamesKept : 0;
       i < games.size(); ++i)
    staying.insert(games[i].number);
  std::map<float, std::vector<const KeptGame*>> bySpeed;
  // These pointers lead into games, which must not be reordered or resized until the best have
  // been picked.
  for (const auto& game : games) bySpeed[game.speed].push_back(&game);
  for (auto& [speed, atSpeed] : bySpeed) {
    // The earlier of two equal results keeps its place.
    std::stable_sort(atSpeed.begin(), atSpeed.end(),
                     [](const KeptGame* a, const KeptGame* b) { return betterGame(*a, *b); });
    // A game may be both recent and among the best; the set holds its number once.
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
  // Matches by number, so the games left in the list keep their order.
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
  return keptGameFrom(number, script);
}

std::optional<KeptGame> keptGameFrom(std::int64_t number, const Script& script) {
  if (!script.recorded) return std::nullopt;
  return KeptGame{"", number, speedOf(script), *script.recorded};
}

std::optional<KeptGame> lastGame(const std::vector<KeptGame>& games) {
  // Looks for the highest number itself, so the list may come in any order; an empty list gives
  // nothing.
  const auto last = std::max_element(games.begin(), games.end(), [](const auto& a, const auto& b) {
    return a.number < b.number;
  });
  if (last == games.end()) return std::nullopt;
  return *last;
}

std::optional<KeptGame> bestGame(const std::vector<KeptGame>& games, float speed) {
  std::optional<KeptGame> best;
  for (const auto& game : games) {
    // Results are compared only within one speed, and the speeds must be exactly equal.
    if (game.speed != speed) continue;
    // When neither game is better the lower number wins, the same tie rule as in gamesToRemove,
    // whatever order the list is in.
    if (!best || betterGame(game, *best) ||
        (!betterGame(*best, game) && game.number < best->number))
      best = game;
  }
  return best;
}

std::optional<KeptRecord> recordOf(const std::vector<KeptGame>& games) {
  const auto last = lastGame(games);
  if (!last) return std::nullopt;
  const auto best = bestGame(games, last->speed);
  return KeptRecord{best->result, last->speed, last->number};
}

std::string playingTime(std::int64_t frames, float speed) {
  // In double, which holds any count of frames over any float speed without overflow.
  const double seconds = std::fabs(static_cast<double>(frames) / (kFramesPerSecond * static_cast<double>(speed)));
  if (!(seconds <= kLongestTimeShown)) return "over 99 hours";
  const auto whole = static_cast<std::int64_t>(std::llround(seconds));
  return std::to_string(whole / 60) + ":" + (whole % 60 < 10 ? "0" : "") + std::to_string(whole % 60);
}

std::vector<KeptGame> KeptGames::list(std::vector<std::string>& notes) const {
  std::int64_t highest = 0;
  return scan(notes, highest);
}

std::vector<KeptGame> KeptGames::scan(std::vector<std::string>& notes, std::int64_t& highest) const {
  std::vector<KeptGame> games;
  const std::unique_ptr<DIR, int (*)(DIR*)> folder(::opendir(folder_.c_str()), ::closedir);
  if (!folder) {
    if (errno == ENOENT) return games;
    throw std::runtime_error("cannot read the folder " + folder_ + ": " + std::strerror(errno));
  }
  while (const dirent* entry = ::readdir(folder.get())) {
    const std::string name = entry->d_name;
    const NameNumber named = numberOf(name);
    if (!named.game) continue;
    const std::string path = folder_ + "/" + name;
    if (named.number == 0) {
      notes.push_back(messageLine("the kept game " + path + " is not numbered from 1 to " +
                                  std::to_string(kLargestGameNumber) + ": left out"));
      continue;
    }
    highest = std::max(highest, named.number);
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
    games.push_back({path, named.number, speedOf(script), *script.recorded});
  }
  std::sort(games.begin(), games.end(),
            [](const KeptGame& a, const KeptGame& b) { return a.number < b.number; });
  return games;
}

std::vector<KeptGame> KeptGames::keep(std::string_view text, std::vector<std::string>& notes) const {
  const Script script = parseScriptText(text);
  if (!script.recorded) throw std::runtime_error("the recording has no end line");
  makeFolders(folder_);
  const FolderLock lock(folder_);
  // The number after every number a file's name has taken, readable or not.
  std::int64_t highest = 0;
  std::vector<KeptGame> games = scan(notes, highest);
  if (highest >= kLargestGameNumber) throw std::runtime_error("no number left for a new game in " + folder_);
  KeptGame game{"", highest + 1, speedOf(script), *script.recorded};
  const std::time_t now = std::time(nullptr);
  int taken = 0;  // the names already taken by others
  const auto nameFor = [&](int attempt) {
    taken = attempt;
    return folder_ + "/" + keptGameName(game.number + attempt, now, game.result);
  };
  const auto tries = static_cast<int>(std::min<std::int64_t>(kNameTries, kLargestGameNumber - highest));
  game.path = writeUnderFreeName("the kept game", text, nameFor, tries);
  game.number += taken;
  games.push_back(game);
  for (const auto& old : takeGamesNotKept(games)) {
    if (::unlink(old.path.c_str()) != 0 && errno != ENOENT)
      notes.push_back(messageLine("cannot remove the old kept game " + old.path + ": " +
                                  std::strerror(errno)));
  }
  return games;
}

}  // namespace wh
