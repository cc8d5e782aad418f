// The command line: the option table drives the parser, --help and the manual page alike.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/command_line.hpp"

namespace wh {
namespace {

// Feeds lists of arguments to the parser and checks the resulting record, or the exact wording of
// the UsageError it throws. Settings from the environment are added to an existing record by a
// separate call that gets its values through a lookup function. The last test walks the program's
// own tables of options and environment switches, so a new entry is checked against the help and
// the manual without a change here. The parse helper takes a vector so that a test can pass a
// braced list directly.
CommandLine parse(std::vector<std::string_view> arguments) { return parseCommandLine(arguments); }

TEST(CommandLine, ReadsEveryOptionInBothForms) {
  // A value may be the next argument or follow an equals sign, and both forms must give the same
  // result. --screenshot may be repeated and its entries keep their order; each is split at the
  // colon, so 3:x.png gives poll 3 and the path x.png.
  const CommandLine line = parse({"--headless", "--script", "a.script", "--trace=t.jsonl",
                                  "--record", "r.script", "--screenshot", "3:x.png",
                                  "--screenshot=10:dir/y.png", "--mute"});
  EXPECT_EQ(line.frontEnd, FrontEndChoice::Headless);
  EXPECT_EQ(line.script, "a.script");
  EXPECT_EQ(line.trace, "t.jsonl");
  EXPECT_EQ(line.record, "r.script");
  ASSERT_EQ(line.screenshots.size(), 2u);
  EXPECT_EQ(line.screenshots[0].poll, 3);
  EXPECT_EQ(line.screenshots[1].path, "dir/y.png");
  EXPECT_TRUE(line.frontEndOptions.mute);
  const CommandLine window = parse({"--window", "--scale=4", "--square-pixels"});
  EXPECT_TRUE(window.frontEndOptions.squarePixels);
  EXPECT_EQ(window.frontEndOptions.scale, 4);
  const CommandLine replay = parse({"--terminal", "--replay=game.script"});
  EXPECT_EQ(replay.replay, "game.script");

  // An empty command line is valid and leaves the choice of front end open.
  EXPECT_EQ(parse({}).frontEnd, FrontEndChoice::Automatic);
  EXPECT_EQ(parse({"--terminal"}).frontEnd, FrontEndChoice::Terminal);
  EXPECT_TRUE(parse({"-h"}).help);
  // --help and --version answer whatever else the line holds.
  EXPECT_TRUE(parse({"--headless", "--version"}).version);
}

TEST(CommandLine, RejectsEachBadArgumentWithOneLine) {
  // Keyed by the whole argument list, so a second entry with the same arguments would be dropped
  // without notice, and the cases run in sorted order, not as written. A refused value is quoted
  // in the message, even an empty one: --scale= ends in "not ''", while --scale with nothing after
  // it has no value to quote. For --scale, 0 and 17 are the nearest numbers outside the range.
  const std::map<std::vector<std::string_view>, std::string> cases = {
      {{"--scale", "0"}, "--scale takes a whole number from 1 to 16, not '0'"},
      {{"--scale", "17"}, "--scale takes a whole number from 1 to 16, not '17'"},
      {{"--scale", "2.5"}, "--scale takes a whole number from 1 to 16, not '2.5'"},
      {{"--scale="}, "--scale takes a whole number from 1 to 16, not ''"},
      {{"--scale"}, "--scale takes a whole number from 1 to 16"},
      {{"--headless", "--script", "s", "--screenshot", "0:a.png"},
       "--screenshot takes N:FILE.png with N a poll number from 1, not '0:a.png'"},
      {{"--headless", "--script", "s", "--screenshot", "5:"},
       "--screenshot takes N:FILE.png with N a poll number from 1, not '5:'"},
      {{"--headless", "--script", "s", "--screenshot", "a.png"},
       "--screenshot takes N:FILE.png with N a poll number from 1, not 'a.png'"},
      {{"--record", ""}, "--record takes a file name, not ''"},
      {{"--mute=yes"}, "--mute takes no value"},
      {{"--frobnicate"}, "unknown option '--frobnicate'"},
      {{"-x"}, "unknown option '-x'"},
      {{"play"}, "unexpected argument 'play'"},
      {{"--headless"}, "--headless needs --script FILE"},
      {{"--script", "s"}, "--script, --trace and --screenshot need --headless"},
      {{"--window", "--trace", "t"}, "--script, --trace and --screenshot need --headless"},
      {{"--window", "--terminal"}, "--window and --terminal cannot be used together"},
      {{"--headless", "--window"}, "--headless and --window cannot be used together"},
      {{"--terminal", "--terminal"}, "--terminal is given more than once"},
      {{"--record", "a", "--record=b"}, "--record is given more than once"},
      {{"--terminal", "--scale", "2"}, "--scale is for the window, not for --terminal"},
      {{"--headless", "--script", "s", "--square-pixels"},
       "--square-pixels is for the window, not for --headless"},
      {{"--trace", ""}, "--trace takes a file name, not ''"},
      {{"--replay", "game.script", "--record", "game"}, "--replay cannot be used with --record"},
      {{"--replay", "r", "--headless"}, "--replay cannot be used with --headless"},
      {{"--headless", "--script", "s", "--replay=r"}, "--replay cannot be used with --headless"},
      {{"--replay", "r", "--script", "s"}, "--replay cannot be used with --script"},
      {{"--replay"}, "--replay takes a file name"},
  };
  for (const auto& [arguments, message] : cases) {
    try {
      parseCommandLine(arguments);
      // Getting here means that the parser accepted the line. Taking the first argument for the
      // message needs a list that is not empty, which holds for each case above.
      ADD_FAILURE() << "accepted: " << arguments.front();
    } catch (const UsageError& error) {
      // Comparing with a std::string compares the characters, not the pointer that what() returns.
      EXPECT_EQ(error.what(), message);
      EXPECT_EQ(std::string(error.what()).find('\n'), std::string::npos);
    }
  }
}

TEST(CommandLine, EnvironmentSwitchesBecomeOptions) {
  CommandLine line;
  const std::map<std::string, std::string> environment = {
      {"WALKERHUNT_FRAME_LOG", "/tmp/frames.log"}, {"WALKERHUNT_SPIN_PAUSE", "1"}};
  // The lookup reads a map in place of the process environment, so the result does not depend on
  // the shell that runs the test. A null pointer stands for an unset variable; otherwise the
  // pointer refers to a string owned by the map, which outlives the call.
  readEnvironment(line, [&](const char* name) -> const char* {
    const auto found = environment.find(name);
    return found == environment.end() ? nullptr : found->second.c_str();
  });
  EXPECT_EQ(line.frontEndOptions.frameLog, "/tmp/frames.log");
  EXPECT_TRUE(line.spinPause);

  // With every variable unset, the fields must keep their defaults.
  CommandLine unset;
  readEnvironment(unset, [](const char*) -> const char* { return nullptr; });
  EXPECT_TRUE(unset.frontEndOptions.frameLog.empty());
  EXPECT_FALSE(unset.spinPause);
}

TEST(CommandLine, HelpAndManualListEveryOption) {
  const std::string help = helpText();
  const std::string manual = manualPage("9.8");
  // The version passed in has to come out in the title line of the page.
  EXPECT_NE(manual.find(".TH WALKERHUNT 6 \"\" \"walkerhunt 9.8\""), std::string::npos);
  // The manual escapes every hyphen: --scale is \-\-scale there.
  const auto roffName = [](std::string_view name) {
    std::string out;
    // Both branches build a std::string because the two results of the conditional need a common
    // type.
    for (const char c : name) out += c == '-' ? std::string("\\-") : std::string(1, c);
    return out;
  };
  for (const auto& option : commandLineOptions()) {
    // The help is searched for the bare name, so a longer name containing it would match too. The
    // manual check includes the font marks on both sides and so needs the exact name.
    EXPECT_NE(help.find(std::string(option.name)), std::string::npos) << option.name;
    EXPECT_NE(manual.find("\\fB" + roffName(option.name) + "\\fR"), std::string::npos)
        << option.name;
  }
  // Switches are looked for in the manual only. Their underscores need no escape, so roffName
  // leaves such names as they are.
  for (const auto& variable : environmentSwitches())
    EXPECT_NE(manual.find("\\fB" + roffName(variable.name) + "\\fR"), std::string::npos)
        << variable.name;
  // Fits an 80-column terminal.
  std::size_t start = 0;
  while (start < help.size()) {
    const std::size_t end = help.find('\n', start);
    // The length leaves out the newline, so a line of exactly 80 characters still passes.
    EXPECT_LE(end - start, 80u) << help.substr(start, end - start);
    start = end + 1;
  }
}

}  // namespace
}  // namespace wh
