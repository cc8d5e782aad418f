// The kept games: which result is best, which games stay, damaged files set aside, and a game
// that cannot be kept said in one line.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/keeping.hpp"
#include "app/user_folders.hpp"
#include "run/kept_games.hpp"

namespace wh {
namespace {

namespace fs = std::filesystem;

// Builds a whole recording of five lines: the header, clock, speed, one key and the end. Both
// arguments go in as they are, so a test can pass a speed written "2.0", or an end of two lines
// such as a polls line before the end line.
std::string recording(const std::string& speed, const std::string& end) {
  return "# walkerhunt recording 2; replay it with: walkerhunt --headless --script FILE\n"
         "clock 43200\nspeed " + speed + "\nkey 3 space\n" + end + "\n";
}

// A new folder under /tmp for one test, removed with all it holds when the test leaves its scope,
// also after a failed ASSERT. mkdtemp writes the final name over the X's, so the template has to
// be a writable array and not a literal.
struct Folder {
  Folder() {
    char name[] = "/tmp/walkerhunt-kept.XXXXXX";
    path = ::mkdtemp(name);
  }
  ~Folder() { fs::remove_all(path); }
  // A directory is read in no particular order, so the names are sorted before a test compares
  // them with a list.
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& entry : fs::directory_iterator(path)) out.push_back(entry.path().filename());
    std::sort(out.begin(), out.end());
    return out;
  }
  std::string path;
};

// The path stays empty, since ranking needs no file. The victory flag is derived from the ending,
// so the two cannot disagree in a test.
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
  // The vector runs from best to worst, so the position alone gives the answer for each ordered
  // pair. The diagonal counts too: with a equal to b the expected result is false, which keeps
  // betterGame a strict ordering.
  for (std::size_t a = 0; a < ranked.size(); ++a)
    for (std::size_t b = 0; b < ranked.size(); ++b)
      EXPECT_EQ(betterGame(ranked[a], ranked[b]), a < b) << a << " against " << b;
  // Best at each speed, the earlier of two equal results.
  const std::vector<KeptGame> games = {fourKills, game(6, 2, Ending::BreakUp, 1, 10), slowWin,
                                       game(7, 1, Ending::Victory, 5, 3000)};
  // Games 2 and 7 are both victories at speed 1 in 3000 frames, and the one that came first is the
  // answer. Game 3, a break-up with four kills, stands first in the vector but loses to a victory.
  EXPECT_EQ(bestGame(games, 1)->number, 2);
  EXPECT_EQ(bestGame(games, 2)->number, 6);
  // No game was played at speed 3, so there is no best one, rather than the best of another speed.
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
    // Game 12 gets 12 frames, game 13 gets 1013, game 23 gets 1023 and game 24 gets 124. With no
    // kills, the longer game is better, so game 13 is only the eleventh best at speed 1 and just
    // misses its place.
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
  // The returned list could leave a game out while its file stayed behind, so the files are
  // counted as well: 60 of them, for games 14 to 73.
  EXPECT_EQ(folder.names().size(), expected.size());
  EXPECT_EQ(lastGame(games)->speed, 2.0f);
  // The best at speed 1 is game 23, with 1000 + 23 frames. The victory at speed 2 does not compete
  // with it.
  EXPECT_EQ(bestGame(games, 1)->result.frames, 1023);
  // The name: the number, the date, how it ended and the kills.
  const std::string newest = fs::path(lastGame(games)->path).filename();
  EXPECT_TRUE(newest.starts_with("000073_")) << newest;
  EXPECT_TRUE(newest.ends_with("_victory_5-kills.script")) << newest;
  // The date and time depend on when the test runs, so only the length is compared. The sample has
  // fields of the same width.
  EXPECT_EQ(newest.size(), std::string("000073_2026-12-24_210814_victory_5-kills.script").size());
}

TEST(KeptGames, ADamagedFileIsSetAsideWithOneLine) {
  Folder folder;
  const auto put = [&](const std::string& name, const std::string& text) {
    std::ofstream(folder.path + "/" + name) << text;
  };
  // The one whole game, which must still be listed when its neighbours are damaged.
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
  // The notes come in the order the folder was read. Both begin alike up to the file's number, so
  // sorting puts the note on 000002 first.
  std::sort(notes.begin(), notes.end());
  const std::string second = folder.path + "/000002_2026-01-01_120500_esc_0-kills.script";
  EXPECT_EQ(notes[0], "walkerhunt: the kept game " + second +
                          " is damaged (line 5: the recording was cut short: it has no end line); "
                          "set aside as " + second + ".damaged");
  EXPECT_NE(notes[1].find("000003_2026-01-01_121000_esc_0-kills.script is damaged (it has no end line)"),
            std::string::npos) << notes[1];
  // Only files named like kept games are judged: notes.txt keeps its name and gets no note.
  EXPECT_EQ(folder.names(), (std::vector<std::string>{
                                "000001_2026-01-01_120000_breakup_2-kills.script",
                                "000002_2026-01-01_120500_esc_0-kills.script.damaged",
                                "000003_2026-01-01_121000_esc_0-kills.script.damaged", "notes.txt"}));
  // Set aside once: the next look finds nothing more to say.
  notes.clear();
  // The files set aside now end in .damaged, so they are no longer taken for kept games.
  EXPECT_EQ(KeptGames(folder.path).list(notes).size(), 1u);
  EXPECT_TRUE(notes.empty());
}

// A command line with nothing but the folder for kept games set.
CommandLine keptIn(const std::string& folder) {
  CommandLine line;
  line.keptGames = folder;
  return line;
}

TEST(KeptGames, AGameThatCannotBeKeptIsOneLineAndNoRecord) {
  Folder folder;
  // A regular file stands where a parent folder would be needed, so making file/games below it
  // fails with "Not a directory", whatever rights the user running the test has.
  std::ofstream(folder.path + "/file") << "x";
  std::vector<std::string> notes;
  EXPECT_FALSE(keepGame(keptIn(folder.path + "/file/games"), recording("1", "end esc kills 0 frames 5"), notes));
  EXPECT_EQ(notes, std::vector<std::string>{"walkerhunt: the game was not kept: cannot make the "
                                            "folder " + folder.path + "/file/games: Not a directory"});
  // No folder at all: said as well, and nothing written anywhere.
  notes.clear();
  // With no folder, keptGames is empty and noKeptGames holds the reason, which the note repeats
  // word for word.
  CommandLine homeless;
  homeless.noKeptGames = "HOME is not set";
  EXPECT_FALSE(keepGame(homeless, recording("1", "end esc kills 0 frames 5"), notes));
  EXPECT_EQ(notes, std::vector<std::string>{"walkerhunt: the game was not kept: HOME is not set"});
  EXPECT_EQ(folder.names(), std::vector<std::string>{"file"});
  notes.clear();
  const auto record = keepGame(keptIn(folder.path + "/games"), recording("0.5", "end esc kills 3 frames 50"), notes);
  ASSERT_TRUE(record);
  EXPECT_TRUE(notes.empty());
  EXPECT_EQ(record->played, 1);
  // A window closed at the prompt: no game, nothing kept, nothing said.
  EXPECT_FALSE(keepGame(keptIn(folder.path + "/games"), recording("1", "polls 0\nend cut kills 0 frames 0"), notes));
  // The game that never began is recognised before the lack of a folder is reported, so even here
  // there is no note.
  EXPECT_FALSE(keepGame(homeless, recording("1", "polls 0\nend cut kills 0 frames 0"), notes));
  EXPECT_TRUE(notes.empty());
  // Still one game: the recording with no polls added no file.
  EXPECT_EQ(KeptGames(folder.path + "/games").list(notes).size(), 1u);
  EXPECT_EQ(record->speed, 0.5f);
  EXPECT_EQ(record->best.kills, 3);
}

TEST(KeptGames, TheFolderIsAnAbsolutePathOrNone) {
  // In each case either path or why is empty: a folder was found, or there is a reason for having
  // none.
  struct Case {
    std::map<std::string, const char*> environment;
    std::string path, why;
  };
  // An empty XDG_DATA_HOME counts as unset and HOME is used, but a relative one is refused even
  // when HOME would do. With a good XDG_DATA_HOME, HOME is not needed at all.
  const Case cases[] = {
      {{{"XDG_DATA_HOME", "/x/data"}, {"HOME", "/home/p"}}, "/x/data/walkerhunt/games", ""},
      {{{"HOME", "/home/p"}}, "/home/p/.local/share/walkerhunt/games", ""},
      {{{"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}}, "/home/p/.local/share/walkerhunt/games", ""},
      {{{"XDG_DATA_HOME", "data"}, {"HOME", "/home/p"}}, "", "XDG_DATA_HOME is not an absolute path"},
      {{}, "", "HOME is not set"},
      {{{"HOME", ""}}, "", "HOME is not set"},
      {{{"HOME", "home/p"}}, "", "HOME is not an absolute path"},
      {{{"XDG_DATA_HOME", "/x/data"}}, "/x/data/walkerhunt/games", ""},
  };
  for (const auto& [environment, path, why] : cases) {
    const auto& variables = environment;  // a lambda may not capture a structured binding (clang)
    // The lambda answers as getenv does, null for an unset name and "" for an empty one, so the
    // cases run without changing the environment of the test process.
    const UserFolder folder = usualKeptGamesFolder([&variables](const char* name) -> const char* {
      const auto found = variables.find(name);
      return found == variables.end() ? nullptr : found->second;
    });
    EXPECT_EQ(folder.path, path) << why;
    EXPECT_EQ(folder.why, why) << path;
  }
}

TEST(KeptGames, APipeOrDeviceInTheFolderIsOneLineAndTheGameIsKept) {
  Folder folder;
  // Both names are those of proper kept games, so the files cannot be passed over by name. Opening
  // a pipe to read blocks until a writer comes, and /dev/zero never reaches an end, so either
  // would hang a plain read.
  const std::string fifo = folder.path + "/000001_2026-01-01_120000_esc_0-kills.script";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  ASSERT_EQ(::symlink("/dev/zero", (folder.path + "/000002_2026-01-01_120000_esc_0-kills.script").c_str()), 0);
  std::vector<std::string> notes;
  // Nothing waits for a writer that never comes: the game's end goes on to its end screen.
  const auto record = keepGame(keptIn(folder.path), recording("1", "end esc kills 2 frames 40"), notes);
  ASSERT_TRUE(record);
  // The two unreadable files still take up numbers 1 and 2: the new game is the third, though it
  // is the only one that can be read.
  EXPECT_EQ(record->played, 3);
  ASSERT_EQ(notes.size(), 2u);
  std::sort(notes.begin(), notes.end());
  EXPECT_EQ(notes[0], "walkerhunt: cannot read the kept game " + fifo + ": it is not a regular file");
  EXPECT_NE(notes[1].find("000002_2026-01-01_120000_esc_0-kills.script: it is not a regular file"),
            std::string::npos) << notes[1];
  const auto names = folder.names();
  ASSERT_EQ(names.size(), 3u);
  EXPECT_TRUE(names[2].starts_with("000003_")) << names[2];
  struct stat info {};
  // The pipe is still there under its own name: it is reported, but not set aside as a damaged
  // game would be. lstat looks at the entry without opening it.
  EXPECT_TRUE(::lstat(fifo.c_str(), &info) == 0 && S_ISFIFO(info.st_mode));
}

TEST(KeptGames, ANameNumberedOutOfRangeIsLeftOutWithOneLine) {
  Folder folder;
  const std::string game = recording("1", "end esc kills 0 frames 5");
  // In turn: the largest 64-bit number, where adding one would overflow, a number too big for 64
  // bits, one past the last number allowed, and zero, one below the first.
  const std::string outOfRange[] = {"9223372036854775807_x.script", "99999999999999999999999_x.script",
                                    "1000000000_x.script", "000000_x.script"};
  for (const auto& name : outOfRange) std::ofstream(folder.path + "/" + name) << game;
  std::ofstream(folder.path + "/000005_x.script") << game;
  std::ofstream(folder.path + "/-7_x.script") << game;  // no number: not a kept game's name
  std::vector<std::string> notes;
  const auto games = KeptGames(folder.path).keep(game, notes);
  // Only game 5 and the new one are listed. The new number is one more than the highest in range,
  // so 5 gives 6, and the names left out do not push it up.
  ASSERT_EQ(games.size(), 2u);
  EXPECT_EQ(games[1].number, 6);
  EXPECT_TRUE(fs::path(games[1].path).filename().string().starts_with("000006_")) << games[1].path;
  std::vector<std::string> expected;
  for (const auto& name : outOfRange)
    expected.push_back("walkerhunt: the kept game " + folder.path + "/" + name +
                       " is not numbered from 1 to 999999999: left out");
  std::sort(notes.begin(), notes.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(notes, expected);
  // Four out of range, 000005, -7 and the new game make seven.
  EXPECT_EQ(folder.names().size(), 7u);  // every file left as it was, and the new one
  // At the last number there is none left for a new game.
  std::ofstream(folder.path + "/999999999_x.script") << game;
  notes.clear();
  // The failure comes back as an empty record and a note, not as an exception out of keepGame.
  EXPECT_FALSE(keepGame(keptIn(folder.path), game, notes));
  // Only the last note is looked at, because notes on the names out of range may come before it.
  EXPECT_EQ(notes.back(), "walkerhunt: the game was not kept: no number left for a new game in " + folder.path);
}

TEST(KeptGames, ADamagedFileSetAsideAgainNeverReplacesTheFirst) {
  Folder folder;
  const std::string name = "000001_2026-01-01_120000_esc_0-kills.script";
  const std::string path = folder.path + "/" + name;
  // Each round writes a damaged file under the same name, which is free again because the round
  // before renamed it. The names set aside are .damaged, .damaged.2 and .damaged.3.
  for (int time = 1; time <= 3; ++time) {
    // There is no end line, so the file is damaged, and the key line carries the round's number to
    // tell the three files apart afterwards.
    std::ofstream(path) << "# walkerhunt recording 2\nkey " << time << " space\n";
    std::vector<std::string> notes;
    EXPECT_TRUE(KeptGames(folder.path).list(notes).empty());
    const std::string aside = path + ".damaged" + (time == 1 ? "" : "." + std::to_string(time));
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_TRUE(notes[0].ends_with("; set aside as " + aside)) << notes[0];
  }
  EXPECT_EQ(folder.names(), (std::vector<std::string>{name + ".damaged", name + ".damaged.2", name + ".damaged.3"}));
  // Each holds what it held.
  for (int time = 1; time <= 3; ++time) {
    std::ifstream in(path + ".damaged" + (time == 1 ? "" : "." + std::to_string(time)));
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("key " + std::to_string(time) + " space"), std::string::npos) << text;
  }
}

TEST(KeptGames, ManyGamesEndingAtOnceAreEachKeptUnderANumberOfTheirOwn) {
  Folder folder;
  constexpr int kPlayers = 24;
  // Every process waits at the pipe until the last one is ready, then keeps its game at once.
  int gate[2];
  // The pipe is used only for its end of file: nothing is written to it, and a read returns once
  // every copy of the write end is closed.
  ASSERT_EQ(::pipe(gate), 0);
  std::vector<pid_t> players;
  for (int i = 0; i < kPlayers; ++i) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    // The child first closes its own copy of the write end. If it kept it, the pipe would stay
    // open after the parent let go, and the children would wait for ever.
    if (pid == 0) {
      ::close(gate[1]);
      char byte;
      // At the end of the pipe read returns 0 and the loop ends. It goes round again only when a
      // signal interrupts the wait.
      while (::read(gate[0], &byte, 1) < 0 && errno == EINTR) {
      }
      std::vector<std::string> notes;
      // The child leaves by _exit on each path, so it never returns into the test, where Folder's
      // destructor would delete the folder that the others are using. The status tells the parent
      // what happened: 0 for kept, 1 for an exception, 2 for a note.
      try {
        // Games alike end up with names alike, as in the same second.
        KeptGames(folder.path).keep(recording("1", "end esc kills " + std::to_string(i % 2) + " frames 9"), notes);
      } catch (...) {
        ::_exit(1);
      }
      ::_exit(notes.empty() ? 0 : 2);
    }
    players.push_back(pid);
  }
  ::close(gate[0]);
  ::close(gate[1]);  // the gate opens for all
  for (const pid_t pid : players) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  }
  std::vector<std::string> notes;
  const auto games = KeptGames(folder.path).list(notes);
  EXPECT_TRUE(notes.empty());
  std::set<std::int64_t> numbers;
  for (const auto& g : games) numbers.insert(g.number);
  EXPECT_EQ(games.size(), static_cast<std::size_t>(kPlayers));
  EXPECT_EQ(numbers.size(), static_cast<std::size_t>(kPlayers));
  // As many different numbers as players, with the highest equal to their count, means 1 to 24
  // with no gap. 24 games are also fewer than the fifty that stay, so none was thinned out.
  EXPECT_EQ(*numbers.rbegin(), kPlayers);
  EXPECT_EQ(folder.names().size(), static_cast<std::size_t>(kPlayers));  // no temporary file left
}

TEST(KeptGames, ReplayLastAndBestFindTheirGame) {
  Folder folder;
  std::vector<std::string> notes;
  CommandLine line;
  line.keptGames = folder.path;
  line.replayLast = true;
  // With no game kept yet there is nothing to replay, and that is an exception here, not a note.
  EXPECT_THROW(chooseKeptReplay(line, notes), std::runtime_error);
  const KeptGames kept(folder.path);
  kept.keep(recording("1", "end breakup kills 4 frames 900"), notes);
  kept.keep(recording("2", "end victory kills 5 frames 100"), notes);
  kept.keep(recording("1", "end esc kills 1 frames 90"), notes);
  chooseKeptReplay(line, notes);
  EXPECT_TRUE(line.replay.find("000003_") != std::string::npos) << line.replay;
  line.replayLast = false;
  // Game 3, the last, was at speed 1, so games 1 and 3 compete, and four kills beat one. Game 2 is
  // a victory but at speed 2, so it is not chosen.
  line.replayBest = true;  // at the speed of the last game, 1
  chooseKeptReplay(line, notes);
  EXPECT_TRUE(line.replay.find("000001_") != std::string::npos) << line.replay;
}

}  // namespace
}  // namespace wh
