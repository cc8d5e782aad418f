// A headless run's script, the front end that plays it, and the recorder that writes one.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "rig.hpp"

namespace wh::test {
namespace {

Script parse(const std::string& text) {
  std::istringstream in(text);
  return parseScript(in);
}

TEST(Script, ReadsEveryDirective) {
  const Script script = parse(
      "# a replay\n"
      "\n"
      "speed 2.5 # not a comment\n"
      "  clock 3600.5   # an hour past midnight\n"
      "key 5 #\n"
      "key 5 # # the '#' key, then a comment\n"
      "key 3 left\n"
      "key 5 space\t# tab before the comment\n"
      "\t# an indented comment\n"
      "polls 40\r\n");
  EXPECT_EQ(script.speed, "2.5 # not a comment");
  EXPECT_EQ(script.clock, 3600.5);
  // Keys stay in the order of the file, not sorted by poll: the key for poll 3 remains between
  // those for poll 5.
  const std::vector<std::pair<std::int64_t, Key>> keys = {
      {5, "#"}, {5, "#"}, {3, keys::kLeft}, {5, keys::kSpace}};
  EXPECT_EQ(script.keys, keys);
  EXPECT_EQ(script.polls, 40);

  // An empty script is valid and falls back on defaults: speed 1, the clock at noon (12 * 3600 =
  // 43200) and no limit on polls.
  const Script empty = parse("");
  EXPECT_EQ(empty.speed, "1");
  EXPECT_EQ(empty.clock, 43200.0);
  EXPECT_TRUE(empty.keys.empty());
  EXPECT_FALSE(empty.polls.has_value());
  EXPECT_EQ(parse("speed \n").speed, "");
  // Just one space separates the word from its text; the other two of the three belong to the
  // answer.
  EXPECT_EQ(parse("speed   3\n").speed, "  3");
}

TEST(Script, NamesTheMalformedLineAndWhatWasExpected) {
  const std::pair<const char*, const char*> cases[] = {
      {"speed", "expected: speed TEXT"},
      {"speed\t2", "expected: speed TEXT"},
      {"speed 1\nspeed 2", "one speed line"},
      {"clock", "expected: clock SECONDS"},
      {"clock -1", "0 <= SECONDS < 86400"},
      {"clock 86400", "0 <= SECONDS < 86400"},
      {"clock noon", "expected: clock SECONDS"},
      {"clock 5 6", "expected: clock SECONDS"},
      {"clock 5\nclock 6", "one clock line"},
      {"key 0 a", "expected: key N NAME"},
      {"key x a", "expected: key N NAME"},
      {"key 1", "expected: key N NAME"},
      {"key 1 ab", "NAME esc, space, up, down, left, right, enter, backspace or one printable character"},
      {"key 1 a b", "expected: key N NAME"},
      {"key 1 #x", "expected: key N NAME"},
      {"key 1 # a", "expected: key N NAME"},
      {"polls 0", "expected: polls N"},
      {"polls 1.5", "expected: polls N"},
      {"polls 3\npolls 4", "one polls line"},
      {"pols 3", "expected: speed TEXT, clock SECONDS, key N NAME or polls N"},
      {"keys 1 a", "expected: speed TEXT, clock SECONDS, key N NAME or polls N"},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    const std::string withComment = std::string("# first line\n") + text + "\n";
    try {
      parse(withComment);
      ADD_FAILURE() << "no error";
    } catch (const ScriptError& error) {
      const int lines = static_cast<int>(std::count(withComment.begin(), withComment.end(), '\n'));
      EXPECT_EQ(error.line, lines);
      EXPECT_NE(std::string(error.what()).find(expected), std::string::npos) << error.what();
      // rfind from position 0 can match only at the start, so the message must begin with the line
      // number.
      EXPECT_EQ(std::string(error.what()).rfind("line " + std::to_string(lines) + ": ", 0), 0u);
    }
  }
}

TEST(HeadlessFrontEnd, TypesTheSpeedLineOneKeyAtATime) {
  Script script;
  script.speed = "ab";
  HeadlessFrontEnd frontEnd(script);
  KeyBuffer keys;
  frontEnd.waitForInput(keys);
  // One call adds one key, although two letters are waiting.
  EXPECT_EQ(keys.size(), 1u);
  frontEnd.waitForInput(keys);
  frontEnd.waitForInput(keys);
  frontEnd.waitForInput(keys);  // the line is typed; Enter from now on
  EXPECT_EQ(keys.take(), "a");
  EXPECT_EQ(keys.take(), "b");
  EXPECT_EQ(keys.take(), keys::kEnter);
  EXPECT_EQ(keys.take(), keys::kEnter);
}

TEST(Recorder, WritesAScriptThatReplaysTheRun) {
  Script original;
  original.speed = "2.5x #";
  original.clock = 12345.6;
  // Two keys are due at poll 1, but a poll takes only one, so "#" is taken at poll 2. The
  // recording holds the polls at which keys were taken, which is why the expected list below
  // differs from this one.
  original.keys = {{1, keys::kRight}, {1, "#"}, {3, keys::kSpace}, {4, keys::kEsc}};
  std::ostringstream recording;
  {
    Rig rig(original);
    // Recording has to be on before the first secondsNow, because that reading becomes the
    // script's clock line.
    rig.run.record(&recording);
    const float clock = rig.services.secondsNow();
    rig.services.secondsNow();  // only the first reading is written
    // The number is read from the front of the answer, yet the recording must keep the whole line
    // as typed, with its "x #".
    EXPECT_EQ(rig.services.inputNumber("Speed, 1 is default"), 2.5f);
    for (int i = 0; i < 5; ++i) rig.services.pollKey();

    const Script replay = parse(recording.str());
    EXPECT_EQ(replay.speed, original.speed);
    EXPECT_EQ(replay.keys, (std::vector<std::pair<std::int64_t, Key>>{
                               {1, keys::kRight}, {2, "#"}, {3, keys::kSpace}, {4, keys::kEsc}}));
    EXPECT_FALSE(replay.polls.has_value());
    Rig again(replay);
    // The recorded seconds must lead back to the very tick the first run stood at, or the replay's
    // clock would drift from the original.
    EXPECT_EQ(again.frontEnd.ticksSinceMidnight(), rig.frontEnd.ticksSinceMidnight());
    EXPECT_EQ(again.services.secondsNow(), clock);
  }
  EXPECT_EQ(recording.str().rfind("# ", 0), 0u);
}

}  // namespace
}  // namespace wh::test
