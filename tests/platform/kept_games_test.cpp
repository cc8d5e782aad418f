// The kept games: which result is best, which games stay, damaged files set aside, and a game
// that cannot be kept said in one line.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/keeping.hpp"
#include "run/kept_games.hpp"

namespace wh {
namespace {

namespace fs = std::filesystem;

// Feeds short made-up recordings to a folder of kept games and checks the files left there, the
// games listed and the lines said. `keep` files a recording under the next number and returns the
// games that stay, while `list` reads the folder and renames whatever does not read as a whole
// game. Problems come back as lines in the caller's `notes`, which the tests clear between steps
// so that each step's silence can be checked. The ranking test works on values built by hand and
// touches no disk.
std::string recording(const std::string& speed, const std::string& end) {
  return "# walkerhunt recording 2; replay it with: walkerhunt --headless --script FILE\n"
         "clock 43200\nspeed " + speed + "\nkey 3 space\n" + end + "\n";
}

struct Folder {
  // `mkdtemp` writes the unique ending into the array it is given, so the template has to be a
  // writable local array, not a string literal; `path` keeps a copy once the array is gone.
  Folder() {
    char name[] = "/tmp/walkerhunt-kept.XXXXXX";
    path = ::mkdtemp(name);
  }
  // Runs also when an ASSERT leaves the test early, so a failed run leaves no folder behind.
  ~Folder() { fs::remove_all(path); }
  // Sorted because a directory iterator promises no order, and the tests compare the whole list.
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& entry : fs::directory_iterator(path)) out.push_back(entry.path().filename());
    std::sort(out.begin(), out.end());
    return out;
  }
  std::string path;
};

// The victory flag is worked out from the ending, so the two cannot disagree in a test; the path
// stays empty because ranking needs no file.
KeptGame game(std::int64_t number, float speed, Ending ending, int kills, std::int64_t frames) {
  return {"", number, speed, {ending, ending == Ending::Victory, kills, frames}};
}

TEST(KeptGames, BestIsAVictoryInTheFewestFramesThenTheMostKillsThenTheLongestGame) {
  const KeptGame fastWin = game(1, 1, Ending::Victory, 5, 2000);
  const KeptGame slowWin = game(2, 1, Ending::Victory, 5, 3000);
  const KeptGame fourKills = game(3, 1, Ending::BreakUp, 4, 900);
  const KeptGame fourKillsLonger = game(4, 1, Ending::Esc, 4, 1900);
  const KeptGame none = game(5, 1, Ending::Limit, 0, 5000);
  const std::vector<KeptGame> ranked = {fastWin, slowWin, fourKillsLonger, fourKills, none};
  // Each pair is tried both ways and each game against itself, so equal games must give false, as
  // a strict order demands. `none` comes last despite its 5000 frames: kills count before length
  // when nobody won.
  for (std::size_t a = 0; a < ranked.size(); ++a)
    for (std::size_t b = 0; b < ranked.size(); ++b)
      EXPECT_EQ(betterGame(ranked[a], ranked[b]), a < b) << a << " against " << b;
  // Best at each speed, the earlier of two equal results.
  const std::vector<KeptGame> games = {fourKills, game(6, 2, Ending::BreakUp, 1, 10), slowWin,
                                       game(7, 1, Ending::Victory, 5, 3000)};
  // Games 2 and 7 both won in 3000 frames with 5 kills; the earlier one is the answer.
  EXPECT_EQ(bestGame(games, 1)->number, 2);
  EXPECT_EQ(bestGame(games, 2)->number, 6);
  EXPECT_FALSE(bestGame(games, 3));
  EXPECT_EQ(lastGame(games)->number, 7);
}

TEST(KeptGames, TheLastFiftyAndTheBestTenAtEachSpeedStay) {
  Folder folder;
  std::vector<std::string> notes;
  const KeptGames kept(folder.path);
  // At speed 1 and with no kill: games 1-12 survive 1 to 12 frames, 13-23 over 1000 and 24-72
  // over 100; game 73 is a victory at speed 2. The last 50 are 24-73, the best ten at speed 1
  // 14-23: 1-13 go.
  for (int i = 1; i <= 72; ++i) {
    // The best ten must lie outside the last fifty, or the two rules could not be told apart. Game
    // 13, with 1013 frames, is the eleventh best at speed 1 and just misses; game 14, with 1014,
    // is the tenth.
    const int frames = i <= 12 ? i : i <= 23 ? 1000 + i : 100 + i;
    kept.keep(recording("1", "end breakup kills 0 frames " + std::to_string(frames)), notes);
  }
  const auto games = kept.keep(recording("2.0", "end victory kills 5 frames 4000"), notes);
  EXPECT_TRUE(notes.empty());
  std::set<std::int64_t> numbers;
  for (const auto& g : games) numbers.insert(g.number);
  std::set<std::int64_t> expected;
  for (int i = 14; i <= 73; ++i) expected.insert(i);
  EXPECT_EQ(numbers, expected);
  // 50 recent games and 10 best make 60 files. Counting the files as well shows that the dropped
  // games left the disk and not just the returned list.
  EXPECT_EQ(folder.names().size(), expected.size());
  EXPECT_EQ(lastGame(games)->speed, 2.0f);
  EXPECT_EQ(bestGame(games, 1)->result.frames, 1023);
  // The name: the number, the date, how it ended and the kills.
  const std::string newest = fs::path(lastGame(games)->path).filename();
  EXPECT_TRUE(newest.starts_with("000073_")) << newest;
  EXPECT_TRUE(newest.ends_with("_victory_5-kills.script")) << newest;
  // The date and time in the middle are not compared, only their width: any date in the sample's
  // form gives the same length.
  EXPECT_EQ(newest.size(), std::string("000073_2026-12-24_210814_victory_5-kills.script").size());
}

TEST(KeptGames, ADamagedFileIsSetAsideWithOneLine) {
  Folder folder;
  const auto put = [&](const std::string& name, const std::string& text) {
    std::ofstream(folder.path + "/" + name) << text;
  };
  put("000001_2026-01-01_120000_breakup_2-kills.script", recording("1", "end breakup kills 2 frames 700"));
  // Cut short in its end line, and a hand-written script with none: neither is a whole game.
  put("000002_2026-01-01_120500_esc_0-kills.script", recording("1", "end esc kills 0 fra").substr(0, 120));
  put("000003_2026-01-01_121000_esc_0-kills.script", "speed 1\nkey 3 esc\n");
  put("notes.txt", "not a game\n");
  std::vector<std::string> notes;
  const auto games = KeptGames(folder.path).list(notes);
  ASSERT_EQ(games.size(), 1u);
  EXPECT_EQ(games[0].result.kills, 2);
  ASSERT_EQ(notes.size(), 2u);
  // Both lines open with the same words and folder, so sorting puts game 2 before game 3 whatever
  // order the folder was read in.
  std::sort(notes.begin(), notes.end());
  const std::string second = folder.path + "/000002_2026-01-01_120500_esc_0-kills.script";
  EXPECT_EQ(notes[0], "walkerhunt: the kept game " + second +
                          " is damaged (line 5: the recording was cut short: it has no end line); "
                          "set aside as " + second + ".damaged");
  EXPECT_NE(notes[1].find("000003_2026-01-01_121000_esc_0-kills.script is damaged (it has no end line)"),
            std::string::npos) << notes[1];
  // `notes.txt` keeps its name and earns no line: a file not named like a kept game is passed
  // over.
  EXPECT_EQ(folder.names(), (std::vector<std::string>{
                                "000001_2026-01-01_120000_breakup_2-kills.script",
                                "000002_2026-01-01_120500_esc_0-kills.script.damaged",
                                "000003_2026-01-01_121000_esc_0-kills.script.damaged", "notes.txt"}));
  // Set aside once: the next look finds nothing more to say.
  notes.clear();
  EXPECT_EQ(KeptGames(folder.path).list(notes).size(), 1u);
  EXPECT_TRUE(notes.empty());
}

TEST(KeptGames, AGameThatCannotBeKeptIsOneLineAndNoRecord) {
  Folder folder;
  std::ofstream(folder.path + "/file") << "x";
  std::vector<std::string> notes;
  // `file` is a regular file, so no folder can be made beneath it, whatever rights the test runs
  // with.
  EXPECT_FALSE(keepGame(folder.path + "/file/games", recording("1", "end esc kills 0 frames 5"), notes));
  EXPECT_EQ(notes, std::vector<std::string>{"walkerhunt: the game was not kept: cannot make the "
                                            "folder " + folder.path + "/file/games: Not a directory"});
  notes.clear();
  // The `games` folder does not exist yet; keeping the first game creates it.
  const auto record = keepGame(folder.path + "/games", recording("0.5", "end esc kills 3 frames 50"), notes);
  ASSERT_TRUE(record);
  EXPECT_TRUE(notes.empty());
  EXPECT_EQ(record->played, 1);
  // A window closed at the prompt: no game, nothing kept, nothing said.
  EXPECT_FALSE(keepGame(folder.path + "/games", recording("1", "polls 0\nend cut kills 0 frames 0"), notes));
  EXPECT_TRUE(notes.empty());
  EXPECT_EQ(KeptGames(folder.path + "/games").list(notes).size(), 1u);
  EXPECT_EQ(record->speed, 0.5f);
  EXPECT_EQ(record->best.kills, 3);
}

TEST(KeptGames, ReplayLastAndBestFindTheirGame) {
  Folder folder;
  std::vector<std::string> notes;
  CommandLine line;
  line.keptGames = folder.path;
  line.replayLast = true;
  // With no game kept, asking for the last one is an error and not an empty replay.
  EXPECT_THROW(chooseKeptReplay(line, notes), std::runtime_error);
  const KeptGames kept(folder.path);
  kept.keep(recording("1", "end breakup kills 4 frames 900"), notes);
  kept.keep(recording("2", "end victory kills 5 frames 100"), notes);
  kept.keep(recording("1", "end esc kills 1 frames 90"), notes);
  chooseKeptReplay(line, notes);
  EXPECT_TRUE(line.replay.find("000003_") != std::string::npos) << line.replay;
  line.replayLast = false;
  line.replayBest = true;  // at the speed of the last game, 1
  // `line.replay` still names game 3 from the call before, and the new choice replaces it. Game 2
  // has the better result but was played at speed 2, so game 1 wins with 4 kills against 1.
  chooseKeptReplay(line, notes);
  EXPECT_TRUE(line.replay.find("000001_") != std::string::npos) << line.replay;
}

}  // namespace
}  // namespace wh
