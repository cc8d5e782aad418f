// One game played through playGame: what it came to, however it ended, and what its outputs
// were left with.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/forwarding_front_end.hpp"
#include "run/headless_front_end.hpp"
#include "run/play_game.hpp"
#include "run/script.hpp"
#include "system/text_sink.hpp"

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
    StringSink recording;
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
    EXPECT_EQ(lastLines(recording.text(), c.end[0] == 'p' ? 2 : 1), c.end);
    EXPECT_EQ(shot, c.shot);
  }
}

// An output that takes `lines` writes, then fails as a full disk does.
class FillingSink final : public TextSink {
 public:
  explicit FillingSink(int lines) : room_(lines) {}
  void write(std::string_view text) override {
    if (room_-- <= 0) throw OutputError("cannot write the trace T: No space left on device");
    text_.append(text);
  }
  void flush() override {}
  const std::string& text() const { return text_; }

 private:
  int room_;
  std::string text_;
};

TEST(PlayGame, ARecordingThatCannotTakeItsFirstLinePlaysNothing) {
  FillingSink lost(0);
  HeadlessFrontEnd frontEnd;
  SessionOptions session;
  session.recording = &lost;
  bool ended = false;
  session.ended = [&](const wh::Run&) { ended = true; };
  const PlayedGame played = playGame(frontEnd, session);
  EXPECT_FALSE(played.started);
  EXPECT_EQ(played.stop, PlayedGame::Stop::OutputLost);
  EXPECT_FALSE(played.result.has_value());
  EXPECT_EQ(played.problem, "walkerhunt: cannot write the trace T: No space left on device");
  EXPECT_EQ(played.polls, 0);
  EXPECT_FALSE(ended);
}

// The sink's own failure in mid-game is the output lost: the game stops where it stood, the
// recording is cut there, and no screenshot still waiting is taken.
TEST(PlayGame, AnOutputThatFailsInMidGameStopsItAsTheOutputLost) {
  const Script script = parseScriptText("speed 1\nclock 50000\npolls 500\n");
  HeadlessFrontEnd frontEnd;
  FillingSink trace(40);  // the start-up line and 39 frames: frame 40's line is refused
  StringSink recording;
  SessionOptions session;
  session.script = &script;
  session.trace = &trace;
  session.recording = &recording;
  bool shot = false;
  session.screenshots.push_back({450, [&](const Framebuffer&) { shot = true; }});
  const PlayedGame played = playGame(frontEnd, session);
  EXPECT_TRUE(played.started);
  EXPECT_EQ(played.stop, PlayedGame::Stop::OutputLost);
  EXPECT_FALSE(played.result.has_value());
  EXPECT_EQ(played.problem, "walkerhunt: cannot write the trace T: No space left on device");
  EXPECT_EQ(played.sofar.frames, 40);
  EXPECT_EQ(played.polls, 40);
  EXPECT_EQ(lastLines(recording.text(), 2), "polls 40\nend cut kills 0 frames 40\n");
  EXPECT_EQ(std::count(trace.text().begin(), trace.text().end(), '\n'), 40);
  EXPECT_FALSE(shot);
}

}  // namespace
}  // namespace wh
