// One game played through playGame: what it came to, however it ended, and what its outputs
// were left with.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/forwarding_front_end.hpp"
#include "run/headless_front_end.hpp"
#include "run/play_game.hpp"
#include "run/script.hpp"

namespace wh {
namespace {

// The headless game, whose system fails at poll `at` (never when 0).
class FailingAtPoll final : public ForwardingFrontEnd {
 public:
  explicit FailingAtPoll(std::int64_t at) : at_(at) {}
  void beforePoll(std::int64_t poll, KeyBuffer& keys) override {
    if (poll == at_) throw std::runtime_error("the system gave way");
    ForwardingFrontEnd::beforePoll(poll, keys);
  }

 private:
  std::int64_t at_;
};

std::string lastLines(const std::string& text, int count) {
  std::size_t at = text.size() - 1;  // the last newline
  for (int i = 0; i < count && at != std::string::npos && at > 0; ++i) at = text.rfind('\n', at - 1);
  return at == std::string::npos ? text : text.substr(at + 1);
}

TEST(PlayGame, SaysHowTheGameEndedWhatItsRecordingEndsWithAndWhichScreenshotsWereTaken) {
  struct Case {
    const char* name;
    std::string script;
    std::int64_t pollLimit;
    std::int64_t failAt;
    PlayedGame::Stop stop;
    std::optional<Ending> ending;  // of a game that ended as games do
    std::int64_t polls;
    const char* problem;  // how the line to report begins
    const char* end;      // the recording's last lines
    bool shot;            // the screenshot of poll 1 was taken
  };
  const std::vector<Case> cases = {
      {"Esc in play", "speed 1\nclock 50000\nkey 60 esc\n", -1, 0, PlayedGame::Stop::None, Ending::Esc,
       60, "", "end esc kills 0 frames 60\n", true},
      {"the session's limit, before the script's", "polls 100\n", 30, 0, PlayedGame::Stop::None,
       Ending::Limit, 30, "", "polls 30\nend cut kills 0 frames 30\n", true},
      {"the script's limit, before the session's", "polls 100\n", 500, 0, PlayedGame::Stop::None,
       Ending::Limit, 100, "", "polls 100\nend cut kills 0 frames 100\n", true},
      {"a fault of the game", "speed 1e-35\n", -1, 0, PlayedGame::Stop::Fault, std::nullopt, 1,
       "Error 6 in ", "end fault kills 0 frames 1\n", true},
      {"a failure of the system", "polls 100\n", -1, 1, PlayedGame::Stop::Failure, std::nullopt, 1,
       "walkerhunt: the system gave way", "polls 1\nend cut kills 0 frames 1\n", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Script script = parseScriptText(c.script);
    FailingAtPoll frontEnd(c.failAt);
    std::ostringstream recording;
    SessionOptions session;
    session.script = &script;
    session.pollLimit = c.pollLimit;
    session.recording = &recording;
    bool shot = false;
    session.screenshots.push_back({1, [&](const Framebuffer&) { shot = true; }});
    std::int64_t endedAt = -1;
    session.ended = [&](const wh::Run& run) { endedAt = run.services().pollCount(); };

    const PlayedGame played = playGame(frontEnd, session);
    EXPECT_TRUE(played.started);
    EXPECT_EQ(played.stop, c.stop);
    EXPECT_EQ(played.result.has_value(), c.ending.has_value());
    if (played.result && c.ending) {
      EXPECT_EQ(played.result->ending, *c.ending);
    }
    EXPECT_EQ(played.fault.has_value(), c.stop == PlayedGame::Stop::Fault);
    if (*c.problem == '\0') {
      EXPECT_EQ(played.problem, "");
    } else {
      EXPECT_EQ(played.problem.rfind(c.problem, 0), 0u) << played.problem;
    }
    EXPECT_EQ(played.polls, c.polls);
    EXPECT_EQ(endedAt, c.polls);
    EXPECT_EQ(lastLines(recording.str(), c.end[0] == 'p' ? 2 : 1), c.end);
    EXPECT_EQ(shot, c.shot);
  }
}

TEST(PlayGame, ARecordingThatCannotTakeItsFirstLinePlaysNothing) {
  struct Refusing final : std::streambuf {
    int_type overflow(int_type) override { return traits_type::eof(); }
  } full;
  std::ostream lost(&full);
  lost.exceptions(std::ios::badbit);
  HeadlessFrontEnd frontEnd;
  SessionOptions session;
  session.recording = &lost;
  bool ended = false;
  session.ended = [&](const wh::Run&) { ended = true; };
  const PlayedGame played = playGame(frontEnd, session);
  EXPECT_FALSE(played.started);
  EXPECT_EQ(played.stop, PlayedGame::Stop::OutputLost);
  EXPECT_FALSE(played.result.has_value());
  EXPECT_EQ(played.problem.rfind("walkerhunt: ", 0), 0u) << played.problem;
  EXPECT_EQ(played.polls, 0);
  EXPECT_FALSE(ended);
}

}  // namespace
}  // namespace wh
