// A headless run's script, the front end that plays it, and the recorder that writes one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "support/rig.hpp"

namespace wh::test {
namespace {

Script parse(const std::string& text) { return parseScriptText(text); }

// One line for each rule of the format. The text of speed runs to the end of its line, so a # in
// it is kept, while on the other lines a # after the value starts a comment. A key line's first #
// is the key itself: "key 5 # # ..." gives the key "#" and then a comment.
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
  // The keys stay in the order of their lines, not sorted by poll: the one for poll 3 comes after
  // two for poll 5.
  const std::vector<std::pair<std::int64_t, Key>> keys = {
      {5, "#"}, {5, "#"}, {3, keys::kLeft}, {5, keys::kSpace}};
  EXPECT_EQ(script.keys, keys);
  EXPECT_EQ(script.polls, 40);

  // An empty script is valid and gets the defaults: speed 1, a clock of 43200 seconds, which is
  // noon (12 * 3600), and no limit on polls.
  const Script empty = parse("");
  EXPECT_EQ(empty.speed, "1");
  EXPECT_EQ(empty.clock, 43200.0);
  EXPECT_TRUE(empty.keys.empty());
  EXPECT_FALSE(empty.polls.has_value());
  EXPECT_EQ(parse("speed \n").speed, "");
  // Only the one space after the word is dropped, so three spaces before the 3 leave two in the
  // text.
  EXPECT_EQ(parse("speed   3\n").speed, "  3");
}

TEST(Script, NamesTheMalformedLineAndWhatWasExpected) {
  // Each text breaks a rule on its last line. The pairs that repeat speed, clock or polls have a
  // good line first, to show that the second is the one refused.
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
      {"polls -1", "expected: polls N"},
      {"polls 1.5", "expected: polls N"},
      {"polls 3\npolls 4", "one polls line"},
      {"pols 3", "expected: speed TEXT, clock SECONDS, key N NAME, polls N or end HOW kills K frames F"},
      {"keys 1 a", "expected: speed TEXT, clock SECONDS, key N NAME, polls N or end HOW kills K frames F"},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    // The comment put in front shifts each case down by one, so the line number reported must
    // count comment lines too.
    const std::string withComment = std::string("# first line\n") + text + "\n";
    try {
      parse(withComment);
      ADD_FAILURE() << "no error";
    } catch (const ScriptError& error) {
      const int lines = static_cast<int>(std::count(withComment.begin(), withComment.end(), '\n'));
      EXPECT_EQ(error.line, lines);
      EXPECT_NE(std::string(error.what()).find(expected), std::string::npos) << error.what();
      EXPECT_EQ(std::string(error.what()).rfind("line " + std::to_string(lines) + ": ", 0), 0u);
    }
  }
}

// A long script gives its reader a turn every 1024 lines (the page's, to let the browser draw),
// reading on where it stood: every line read once, a bad line past a turn named by its number.
TEST(Script, ALongScriptGivesItsReaderTurnsAndReadsOnWhereItStood) {
  std::string text;
  for (int poll = 1; poll <= 3000; ++poll) text += "key " + std::to_string(poll) + " a\n";
  int turns = 0;
  const Script script = parseScriptText(text, [&] { ++turns; });
  EXPECT_EQ(turns, 2);  // before lines 1024 and 2048
  ASSERT_EQ(script.keys.size(), 3000u);
  for (std::size_t i = 0; i < script.keys.size(); ++i)
    EXPECT_EQ(script.keys[i].first, static_cast<std::int64_t>(i + 1));
  try {
    turns = 0;
    parseScriptText(text + "key 0 a\n", [&] { ++turns; });
    ADD_FAILURE() << "no error";
  } catch (const ScriptError& error) {
    EXPECT_EQ(error.line, 3001);
    EXPECT_EQ(turns, 2);
  }
}

// A recording as the recorder writes it, CRLF or LF.
std::string recordingText(const std::string& newline) {
  // Five lines: format, clock, speed, key and end. The tests below rely on that count, and on the
  // key line being the last one before the end line.
  return std::string(kRecordingFormatLine) + "; replay it with: walkerhunt --headless --script FILE" + newline +
         "clock 43199.99892723646" + newline + "speed 1" + newline + "key 9 esc" + newline +
         "end esc kills 0 frames 9" + newline;
}

TEST(Script, ARecordingCarriesItsEnd) {
  // The line has no field for won: it follows from the ending, and of these only victory sets it.
  // The word cut reads back as Ending::Limit.
  const std::pair<const char*, GameResult> cases[] = {
      {"end esc kills 0 frames 9", {Ending::Esc, false, 0, 9}},
      {"end breakup kills 3 frames 1402", {Ending::BreakUp, false, 3, 1402}},
      {"end victory kills 5 frames 1378", {Ending::Victory, true, 5, 1378}},
      {"end cut kills 2 frames 0", {Ending::Limit, false, 2, 0}},
      {"  end fault   kills 0 frames 1 # a comment", {Ending::Fault, false, 0, 1}},
  };
  for (const auto& [line, expected] : cases) {
    SCOPED_TRACE(line);
    // A count of 0 polls is accepted, though a key at poll 0 is not, and comments and blank lines
    // may follow the end line.
    const Script script = parse(std::string(kRecordingFormatLine) + "\npolls 0\n" + line + "\n# after it\n\n");
    ASSERT_TRUE(script.recorded.has_value());
    EXPECT_EQ(script.recorded->ending, expected.ending);
    EXPECT_EQ(script.recorded->won, expected.won);
    EXPECT_EQ(script.recorded->kills, expected.kills);
    EXPECT_EQ(script.recorded->frames, expected.frames);
    EXPECT_EQ(script.polls, 0);
  }
  // A lone carriage return ends a line as well, so all three forms must read alike.
  for (const char* newline : {"\n", "\r\n", "\r"}) {
    const Script script = parse(recordingText(newline));
    EXPECT_EQ(script.keys, (std::vector<std::pair<std::int64_t, Key>>{{9, keys::kEsc}}));
    EXPECT_TRUE(script.recorded.has_value());
  }
}

TEST(Script, ARecordingCutInItsLastLineIsRefused) {
  // `key 9 esc` cut to `key 9 e` would play another game: every cut is refused, naming the
  // last line the file has.
  const std::string whole = recordingText("\n");
  // The search starts before the closing newline, so it finds the newline that ends the line
  // above; one past it is the first byte of the end line.
  const std::size_t lastLine = whole.rfind('\n', whole.size() - 2) + 1;
  // The first pass cuts into the end line. The second drops that line whole and cuts into the key
  // line, where a shorter text could still be a valid key.
  for (const std::string& cutFrom : {whole, whole.substr(0, lastLine)}) {
    const std::size_t from = cutFrom == whole ? lastLine : cutFrom.rfind('\n', cutFrom.size() - 2) + 1;
    // The cuts run from the last line wholly gone to only its newline missing. Even "end esc kills
    // 0 frames 9" without its newline is refused here, since the 9 might be the start of a longer
    // number.
    for (std::size_t length = from; length < cutFrom.size(); ++length) {
      const std::string cut = cutFrom.substr(0, length);
      SCOPED_TRACE("cut to " + std::to_string(length) + " bytes: \"" + cut.substr(from) + "\"");
      const int lines = static_cast<int>(std::count(cut.begin(), cut.end(), '\n')) + (length > from ? 1 : 0);
      try {
        parse(cut);
        ADD_FAILURE() << "a cut recording was read";
      } catch (const ScriptError& error) {
        EXPECT_EQ(error.line, lines);
        EXPECT_STREQ(error.what(), ("line " + std::to_string(lines) +
                                    ": the recording was cut short: it has no end line").c_str());
      }
    }
  }
  // The uncut text is read, so the refusals above come from the cuts alone.
  EXPECT_TRUE(parse(whole).recorded.has_value());
}

TEST(Script, BytesAfterARecordingsEndLineAreNoCut) {
  // The end line is whole: what follows it is what is wrong, not a cut.
  const std::string whole = recordingText("\n");
  const std::pair<std::string, int> cases[] = {
      {whole + std::string(1, '\0'), 6},
      {whole + std::string(1, '\0') + "\n", 6},
      {recordingText("\r\n") + "x", 6},
      {whole + "\n\nkey 10 a", 8},
  };
  for (const auto& [text, line] : cases) {
    SCOPED_TRACE(line);
    try {
      parse(text);
      ADD_FAILURE() << "bytes after the end line were read";
    } catch (const ScriptError& error) {
      EXPECT_EQ(error.line, line);
      EXPECT_STREQ(error.what(), ("line " + std::to_string(line) + ": expected: nothing after the end line").c_str());
    }
  }
  // Blanks and comments after it are nothing.
  EXPECT_TRUE(parse(whole + "  \t").recorded.has_value());
  EXPECT_TRUE(parse(whole + "# the end").recorded.has_value());
}

TEST(Script, OlderRecordingsAndHandWrittenScriptsNeedNoEnd) {
  // Today's rules for a file without the format line, an end line allowed at its close.
  const std::string older = "# walkerhunt recording; replay it with: walkerhunt --headless --script FILE\n"
                            "speed 1\nkey 9 e";
  // Without the format line a final "key 9 e" with no newline is taken as it stands, as the key e.
  EXPECT_EQ(parse(older).keys, (std::vector<std::pair<std::int64_t, Key>>{{9, "e"}}));
  EXPECT_FALSE(parse(older).recorded.has_value());
  // Format 1 has the number but still needs no end line.
  EXPECT_FALSE(parse("# walkerhunt recording 1\nkey 9 e").recorded.has_value());
  EXPECT_TRUE(parse("key 9 esc\nend esc kills 0 frames 9").recorded.has_value());

  // The end line comes once and last, its HOW must name an ending (left is a key), and kills comes
  // before frames. A format above 2 is refused at its own line, whatever follows.
  const std::pair<std::string, std::string> refused[] = {
      {"key 1 a\nend esc kills 0 frames 1\nkey 2 b\n", "line 3: expected: nothing after the end line"},
      {"end esc kills 0 frames 1\nend esc kills 0 frames 1\n", "line 2: expected: nothing after the end line"},
      {"end left kills 0 frames 1\n", "line 1: expected: end HOW kills K frames F"},
      {"end esc kills -1 frames 1\n", "line 1: expected: end HOW kills K frames F"},
      {"end esc frames 1 kills 0\n", "line 1: expected: end HOW kills K frames F"},
      {"end esc kills 0 frames\n", "line 1: expected: end HOW kills K frames F"},
      {"# walkerhunt recording 3\nend esc kills 0 frames 1\n",
       "line 1: a recording of format 3, newer than this walkerhunt reads (2)"},
  };
  for (const auto& [text, expected] : refused) {
    SCOPED_TRACE(text);
    try {
      parse(text);
      ADD_FAILURE() << "no error";
    } catch (const ScriptError& error) {
      // Searching from position 0 only matches at the start, so the line number is checked but
      // more text may follow.
      EXPECT_EQ(std::string(error.what()).rfind(expected, 0), 0u) << error.what();
    }
  }
}

// Plays a script through a rig while recording it, reads the recording back as a script, and
// checks that a second rig started from it has the same clock.
TEST(Recorder, WritesAScriptThatReplaysTheRun) {
  Script original;
  original.speed = "2.5x #";
  original.clock = 12345.6;
  // Two keys are due at poll 1, but a poll takes only one, so the # waits for poll 2. The
  // recording gives the poll at which a key was taken, not the one at which it was due.
  original.keys = {{1, keys::kRight}, {1, "#"}, {3, keys::kSpace}, {4, keys::kEsc}};
  // Declared outside the block, so that it outlives the rig, which is given a pointer to it, and
  // can still be read afterwards.
  StringSink recording;
  {
    Rig rig(original);
    // The sink is attached before the clock is read, the prompt answered or a key polled, so that
    // all of these reach the recording.
    rig.run.record(&recording);
    const float clock = rig.services.secondsNow();
    rig.services.secondsNow();  // only the first reading is written
    // The prompt uses the number at the start of "2.5x #", while the recording must keep the whole
    // text.
    EXPECT_EQ(rig.services.inputNumber("Speed, 1 is default"), 2.5f);
    // Four keys are taken by polls 1 to 4 and the fifth finds none, so only the polls line can
    // tell that the run went on to 5.
    for (int i = 0; i < 5; ++i) rig.services.pollKey();

    // Cut short after its fifth poll, the recording ends where the run stood.
    const Script replay = parse(recording.text() + rig.run.cutShortLines() + "\n");
    EXPECT_EQ(replay.speed, original.speed);
    EXPECT_EQ(replay.keys, (std::vector<std::pair<std::int64_t, Key>>{
                               {1, keys::kRight}, {2, "#"}, {3, keys::kSpace}, {4, keys::kEsc}}));
    EXPECT_EQ(replay.polls, 5);
    ASSERT_TRUE(replay.recorded.has_value());
    EXPECT_EQ(replay.recorded->ending, Ending::Limit);
    // The replayed clock is not compared with 12345.6. What must agree exactly is the tick count
    // and the float read from it.
    Rig again(replay);
    EXPECT_EQ(again.frontEnd.ticksSinceMidnight(), rig.frontEnd.ticksSinceMidnight());
    EXPECT_EQ(again.services.secondsNow(), clock);
  }
  EXPECT_EQ(recording.text().rfind(std::string(kRecordingFormatLine) + ";", 0), 0u);
}

}  // namespace
}  // namespace wh::test
