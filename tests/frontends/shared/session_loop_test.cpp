// The session's loop over its hooks: the line typed at one game's speed prompt is typed ahead
// at the next, each game of the player's kept and its record given to its end; a watched
// replay's start over is a new run, whose outputs are made anew, and only the run played to
// the end is finished and ended.
#include "frontends/shared/session_loop.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "run/headless_front_end.hpp"
#include "run/wrapping_front_end.hpp"

namespace wh {
namespace {

// The headless front end, with `typed` typed at the first waits for a line and `key` pressed
// at poll `at`, once.
class Keyboard final : public WrappingFrontEnd {
 public:
  Keyboard(std::vector<Key> typed, std::int64_t at = -1, Key key = {})
      : WrappingFrontEnd(headless_), typed_(typed.begin(), typed.end()), at_(at), key_(std::move(key)) {}
  void waitForInput(KeyBuffer& keys) override {
    if (typed_.empty()) return WrappingFrontEnd::waitForInput(keys);
    keys.push(typed_.front());
    typed_.pop_front();
  }
  void beforePoll(std::int64_t poll, KeyBuffer& keys) override {
    if (poll == at_) {
      keys.push(key_);
      at_ = -1;
    }
    WrappingFrontEnd::beforePoll(poll, keys);
  }

 private:
  HeadlessFrontEnd headless_;
  std::deque<Key> typed_;
  std::int64_t at_;
  Key key_;
};

// Plays `games` games on `frontEnd` (watching `replay` when given), saying each hook called.
class Hooks final : public SessionHooks {
 public:
  Hooks(FrontEnd& frontEnd, int games, const Script* replay = nullptr)
      : frontEnd_(frontEnd), games_(games), replay_(replay) {}

  std::optional<Game> nextGame() override {
    if (games_-- == 0) return std::nullopt;
    return Game{&frontEnd_, replay_};
  }
  void prepareRun(SessionOptions& session, const WatchedReplay* watching) override {
    calls.push_back(watching != nullptr ? "watched run" : "run");
    session.polled = [this](const Run&, std::int64_t poll) { lastPoll = poll; };
  }
  std::optional<GameResult> runEnded(const PlayedGame& played, std::string&) override {
    calls.push_back("ended at " + std::to_string(lastPoll));
    return played.result;
  }
  std::optional<KeptRecord> keep() override {
    calls.push_back("keep");
    return KeptRecord{{}, 1.0f, ++kept_};
  }
  EndChoice afterGame(const PlayedGame& played, const std::optional<GameResult>& result,
                      EndReport& report) override {
    calls.push_back("end");
    EXPECT_TRUE(result.has_value());
    speedLines.push_back(played.speedLine);
    reports.push_back(report);
    return EndChoice::Again;
  }

  std::vector<std::string> calls;
  std::vector<std::string> speedLines;
  std::vector<EndReport> reports;
  std::int64_t lastPoll = 0;

 private:
  FrontEnd& frontEnd_;
  int games_;
  const Script* replay_;
  std::int64_t kept_ = 0;
};

TEST(SessionLoop, TheSpeedTypedIsTypedAheadAtTheNextGameAndEachGameIsKept) {
  // "2" at the first prompt; Enter alone at the second, which has "2" typed ahead.
  Keyboard player({"2", keys::kEnter, keys::kEnter});
  Hooks hooks(player, 2);
  playSession(hooks);
  EXPECT_EQ(hooks.speedLines, (std::vector<std::string>{"2", "2"}));
  // With no key in play the craft breaks up at frame 99.
  EXPECT_EQ(hooks.calls, (std::vector<std::string>{"run", "ended at 99", "keep", "end", "run", "ended at 99", "keep", "end"}));
  ASSERT_EQ(hooks.reports.size(), 2U);
  for (std::size_t game = 0; game < 2; ++game) {
    EXPECT_FALSE(hooks.reports[game].replay);
    EXPECT_EQ(hooks.reports[game].game.ending, Ending::BreakUp);
    ASSERT_TRUE(hooks.reports[game].record.has_value());
    EXPECT_EQ(hooks.reports[game].record->played, static_cast<std::int64_t>(game + 1));
  }
}

TEST(SessionLoop, AWatchedReplayStartedOverIsANewRunAndEndsOnce) {
  const Script replay = parseScriptText("speed 1\nclock 0\npolls 99\nend breakup kills 0 frames 99\n");
  // Home at frame 50 starts over: a second run, from the start, to the recording's end, where
  // the craft breaks up.
  Keyboard watcher({}, 50, keys::kHome);
  Hooks hooks(watcher, 1, &replay);
  playSession(hooks);
  EXPECT_EQ(hooks.calls, (std::vector<std::string>{"watched run", "watched run", "ended at 99", "end"}));
  ASSERT_EQ(hooks.reports.size(), 1U);
  EXPECT_TRUE(hooks.reports[0].replay);
  EXPECT_FALSE(hooks.reports[0].stopped);
  EXPECT_EQ(hooks.reports[0].game.ending, Ending::BreakUp);
  EXPECT_FALSE(hooks.reports[0].record.has_value()) << "a replay watched is not kept";
}

}  // namespace
}  // namespace wh
