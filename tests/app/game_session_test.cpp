// The window's and the terminal's games on a front end: the end screen's Enter plays again at
// the same speed, each game with its own recording; Esc, or the window closed, ends the launch.
#include <gtest/gtest.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_session.hpp"
#include "app/launch.hpp"
#include "support/forwarding_front_end.hpp"
#include "machine/program_end.hpp"

namespace wh {
namespace {

// A player who types the given keys at the prompts and the end screens, and never touches the
// craft, which the walker's bolts break up; kClose closes the window. The clock is headless.
class Player final : public ForwardingFrontEnd {
 public:
  static inline const Key kClose = "close";
  explicit Player(std::vector<Key> keys) : keys_(keys.begin(), keys.end()) {}
  void waitForInput(KeyBuffer& keys) override {
    if (keys_.empty()) {
      ADD_FAILURE() << "a wait for a key that the player does not type";
      throw ProgramEnd{Ending::Closed};
    }
    if (beforeKey) beforeKey(typed++);
    const Key key = keys_.front();
    keys_.pop_front();
    if (key == kClose) throw ProgramEnd{Ending::Closed};
    keys.push(key);
  }
  void finish() override { ++finished; }
  bool typedAll() const { return keys_.empty(); }
  int finished = 0;
  std::function<void(int)> beforeKey;  // called with the number of keys typed so far
  int typed = 0;

 private:
  std::deque<Key> keys_;
};

std::string textOf(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

struct Launch {
  Launch() {
    folder = std::filesystem::path(::testing::TempDir()) /
             ("walkerhunt-session-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    options.record = (folder / "game").string();
  }
  ~Launch() { std::filesystem::remove_all(folder); }
  int play(Player& player) {
    return playGames(player, options, nullptr, std::make_unique<OutputFile>("the recording", options.record));
  }
  std::filesystem::path folder;
  CommandLine options;
};

TEST(GameSession, EnterPlaysAgainAtTheSameSpeedEachGameRecordedEscQuits) {
  Launch launch;
  // The first prompt takes "2"; the second has it typed again, and Enter takes it.
  Player player({"2", keys::kEnter, keys::kEnter, keys::kEnter, keys::kEsc});
  EXPECT_EQ(launch.play(player), kEnded);
  EXPECT_TRUE(player.typedAll());
  EXPECT_EQ(player.finished, 1);
  for (const char* name : {"game", "game.2"}) {
    SCOPED_TRACE(name);
    const std::string recording = textOf(launch.folder / name);
    EXPECT_NE(recording.find("\nspeed 2\n"), std::string::npos) << recording;
    EXPECT_NE(recording.find("\nend breakup kills 0 frames "), std::string::npos) << recording;
  }
  EXPECT_FALSE(std::filesystem::exists(launch.folder / "game.3"));
}

// Another launch takes game.2 while the second game is at its prompt: the recording goes to
// game.3, and game.2 is left as the other launch wrote it.
TEST(GameSession, ANameTakenDuringTheGameIsNotWrittenOver) {
  Launch launch;
  Player player({"2", keys::kEnter, keys::kEnter, keys::kEnter, keys::kEsc});
  player.beforeKey = [&launch](int typed) {
    if (typed == 3) std::ofstream(launch.folder / "game.2") << "another launch's\n";
  };
  EXPECT_EQ(launch.play(player), kEnded);
  EXPECT_TRUE(player.typedAll());
  EXPECT_EQ(textOf(launch.folder / "game.2"), "another launch's\n");
  EXPECT_NE(textOf(launch.folder / "game.3").find("\nspeed 2\n"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(launch.folder / "game.4"));
}

TEST(GameSession, TheWindowClosedOnTheEndScreenEndsTheLaunch) {
  Launch launch;
  Player player({keys::kEnter, Player::kClose});
  EXPECT_EQ(launch.play(player), kEnded);
  EXPECT_TRUE(player.typedAll());
  EXPECT_EQ(player.finished, 1);
  EXPECT_NE(textOf(launch.folder / "game").find("\nspeed \n"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(launch.folder / "game.2"));
}

TEST(GameSession, TheWindowClosedAtThePromptEndsTheLaunchWithNoEndScreen) {
  Launch launch;
  Player player({"1", Player::kClose});
  EXPECT_EQ(launch.play(player), kEnded);
  EXPECT_TRUE(player.typedAll());
  EXPECT_EQ(player.finished, 1);
  EXPECT_FALSE(std::filesystem::exists(launch.folder / "game.2"));
}

}  // namespace
}  // namespace wh
