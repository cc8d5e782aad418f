// The command line: the option table drives the parser, --help and the manual page alike.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/command_line.hpp"

namespace wh {
namespace {

// Taking the vector by value lets a test write its arguments as a braced list. The views point at
// string literals, which outlive the call.
CommandLine parse(std::vector<std::string_view> arguments) { return parseCommandLine(arguments); }

// Each option that takes a value is given either as two words or joined with '='. A repeated
// --screenshot adds to a list in the order given, where most options given twice are refused (the
// next test).
TEST(CommandLine, ReadsEveryOptionInBothForms) {
  const CommandLine line = parse({"--headless", "--script", "a.script", "--trace=t.jsonl",
                                  "--record", "r.script", "--screenshot", "3:x.png",
                                  "--screenshot=10:dir/y.png"});
  EXPECT_EQ(line.frontEnd, FrontEndChoice::Headless);
  EXPECT_EQ(line.script, "a.script");
  EXPECT_EQ(line.trace, "t.jsonl");
  EXPECT_EQ(line.record, "r.script");
  // An ASSERT, since the two lines below index the list and must not run on a shorter one. Between
  // them they check both halves of N:FILE: the poll of the first and the path of the second.
  ASSERT_EQ(line.screenshots.size(), 2u);
  EXPECT_EQ(line.screenshots[0].poll, 3);
  EXPECT_EQ(line.screenshots[1].path, "dir/y.png");
  const CommandLine window = parse({"--window", "--scale=4", "--square-pixels", "--mute"});
  EXPECT_TRUE(window.frontEndOptions.mute);
  EXPECT_TRUE(window.frontEndOptions.squarePixels);
  EXPECT_EQ(window.frontEndOptions.scale, 4);
  const CommandLine replay = parse({"--terminal", "--replay=game.script"});
  EXPECT_EQ(replay.replay, "game.script");
  // 10 is the value when nothing is given; 2 and 30 are the two ends of the range. The neighbours
  // 1 and 31 are among the refusals in the next test.
  EXPECT_EQ(parse({}).frontEndOptions.clipSeconds, 10);
  EXPECT_EQ(parse({"--clip-seconds", "2"}).frontEndOptions.clipSeconds, 2);
  EXPECT_EQ(parse({"--terminal", "--clip-seconds=30"}).frontEndOptions.clipSeconds, 30);

  EXPECT_EQ(parse({}).frontEnd, FrontEndChoice::Automatic);
  EXPECT_EQ(parse({"--terminal"}).frontEnd, FrontEndChoice::Terminal);
  EXPECT_TRUE(parse({"-h"}).help);
  // --help and --version answer whatever else the line holds.
  EXPECT_TRUE(parse({"--headless", "--version"}).version);
}

TEST(CommandLine, RejectsEachBadArgumentWithOneLine) {
  // Keyed by the whole argument list, so a list written twice would keep only one of its messages.
  // The cases run in the order of the keys, not in the order written here.
  const std::map<std::vector<std::string_view>, std::string> cases = {
      {{"--scale", "0"}, "--scale takes a whole number from 1 to 16, not '0'"},
      {{"--scale", "17"}, "--scale takes a whole number from 1 to 16, not '17'"},
      {{"--scale", "2.5"}, "--scale takes a whole number from 1 to 16, not '2.5'"},
      {{"--scale="}, "--scale takes a whole number from 1 to 16, not ''"},
      {{"--scale"}, "--scale takes a whole number from 1 to 16"},
      {{"--clip-seconds", "1"}, "--clip-seconds takes a whole number from 2 to 30, not '1'"},
      {{"--clip-seconds=31"}, "--clip-seconds takes a whole number from 2 to 30, not '31'"},
      {{"--headless", "--script", "s", "--screenshot", "0:a.png"},
       "--screenshot takes N:FILE.png with N a poll number from 1, not '0:a.png'"},
      {{"--headless", "--script", "s", "--screenshot", "5:"},
       "--screenshot takes N:FILE.png with N a poll number from 1, not '5:'"},
      {{"--headless", "--script", "s", "--screenshot", "a.png"},
       "--screenshot takes N:FILE.png with N a poll number from 1, not 'a.png'"},
      {{"--record", ""}, "--record takes a file name, not ''"},
      {{"--mute=maybe"}, "--mute takes yes or no, not 'maybe'"},
      {{"--mute="}, "--mute takes yes or no, not ''"},
      {{"--no-mute=yes"}, "--no-mute takes no value"},
      {{"--mute", "--no-mute"}, "--mute is given more than once"},
      {{"--no-window"}, "unknown option '--no-window'"},
      {{"--no-scale", "2"}, "unknown option '--no-scale'"},
      {{"--version=1"}, "--version takes no value"},
      {{"--terminal", "--fullscreen=yes"}, "--fullscreen is for the window, not for --terminal"},
      {{"--frobnicate"}, "unknown option '--frobnicate'"},
      {{"-x"}, "unknown option '-x'"},
      {{"play"}, "unexpected argument 'play'"},
      {{"--headless"}, "--headless needs --script FILE"},
      {{"--script", "s"}, "--script, --trace, --screenshot and --clip need --headless"},
      {{"--window", "--trace", "t"}, "--script, --trace, --screenshot and --clip need --headless"},
      {{"--window", "--terminal"}, "--window and --terminal cannot be used together"},
      {{"--headless", "--window"}, "--headless and --window cannot be used together"},
      {{"--terminal", "--terminal"}, "--terminal is given more than once"},
      {{"--record", "a", "--record=b"}, "--record is given more than once"},
      {{"--terminal", "--scale", "2"}, "--scale is for the window, not for --terminal"},
      {{"--headless", "--script", "s", "--square-pixels"},
       "--square-pixels is for the window, not for --headless"},
      {{"--window", "--graphics", "kitty"}, "--graphics is for the terminal, not for --window"},
      {{"--headless", "--script", "s", "--graphics=sixel"}, "--graphics is for the terminal, not for --headless"},
      {{"--headless", "--script", "s", "--mute"}, "--mute is for the window and the terminal, not for --headless"},
      {{"--headless", "--script", "s", "--keep"}, "--keep is for the window and the terminal, not for --headless"},
      {{"--headless", "--script", "s", "--clip-seconds", "5"},
       "--clip-seconds is for the window and the terminal, not for --headless"},
      {{"--config", "c", "--headless", "--script", "s"},
       "--config is for the window and the terminal, not for --headless"},
      {{"--trace", ""}, "--trace takes a file name, not ''"},
      {{"--replay", "game.script", "--record", "game"}, "--replay cannot be used with --record"},
      {{"--replay", "game.script", "--replay-best"},
       "--replay, --replay-last and --replay-best cannot be used together"},
      {{"--replay-last", "--keep"}, "a replay is kept already: --keep cannot be used with it"},
      {{"--replay-last", "--record", "r"},
       "--replay-last cannot be used with --headless, --script or --record"},
      {{"--terminal", "--fullscreen"}, "--fullscreen is for the window, not for --terminal"},
      {{"--config="}, "--config takes a file name, not ''"},
      {{"--replay", "r", "--headless"}, "--replay cannot be used with --headless"},
      {{"--headless", "--script", "s", "--replay=r"}, "--replay cannot be used with --headless"},
      {{"--replay", "r", "--script", "s"}, "--replay cannot be used with --script"},
      {{"--replay"}, "--replay takes a file name"},
  };
  // An exception of another type than UsageError is not caught here: it ends the whole test, and
  // the cases after it do not run.
  for (const auto& [arguments, message] : cases) {
    try {
      parseCommandLine(arguments);
      // Reached only when the parser threw nothing. front() needs at least one argument, which
      // every list in the table has.
      ADD_FAILURE() << "accepted: " << arguments.front();
    } catch (const UsageError& error) {
      // `message` is a std::string, so this compares the text and not two pointers. The whole
      // message has to match, so a change of wording in the parser needs the same change in the
      // table.
      EXPECT_EQ(error.what(), message);
      // This holds the table to one line as well: a line break written into an expected message
      // would pass the comparison above and fail here.
      EXPECT_EQ(std::string(error.what()).find('\n'), std::string::npos);
    }
  }
}

// Each yes/no option in each of its forms, over a start (the settings file's) that has them
// all on, and over one that has them all off.
TEST(CommandLine, YesNoOptionsTurnEitherWay) {
  // Stands for what a settings file may have set before the command line is read. It is handed to
  // the parser as the start that the options change.
  CommandLine allOn;
  allOn.frontEndOptions.fullscreen = allOn.frontEndOptions.squarePixels = true;
  allOn.frontEndOptions.mute = allOn.keep = true;
  // Fixes the order of the four flags: square pixels, full screen, mute, keep. The expected lists
  // follow it, so {true, false, true, true} means that only full screen went off.
  const auto state = [](const CommandLine& l) {
    return std::vector<bool>{l.frontEndOptions.squarePixels, l.frontEndOptions.fullscreen,
                             l.frontEndOptions.mute, l.keep};
  };
  const std::vector<bool> on(4, true), off(4, false);
  const std::vector<std::pair<std::vector<std::string_view>, std::vector<bool>>> cases = {
      {{"--no-square-pixels", "--no-fullscreen", "--no-mute", "--no-keep"}, off},
      {{"--square-pixels=no", "--fullscreen=no", "--mute=off", "--keep=0"}, off},
      {{"--square-pixels=false", "--fullscreen=no", "--mute=no", "--keep=no"}, off},
      {{"--square-pixels", "--fullscreen", "--mute", "--keep"}, on},
      {{"--square-pixels=yes", "--fullscreen=on", "--mute=1", "--keep=true"}, on},
      // In any case.
      {{"--square-pixels=YES", "--fullscreen=On", "--mute=TRUE", "--keep=Yes"}, on},
      {{"--square-pixels=NO", "--fullscreen=oFF", "--mute=False", "--keep=No"}, off},
      {{"--fullscreen=no"}, {true, false, true, true}},
  };
  for (const auto& [arguments, expected] : cases) {
    // Over a start with everything on, the `off` cases prove that the options turn things off. The
    // `on` cases would pass here even if the options did nothing; the second check below covers
    // them.
    EXPECT_EQ(state(parseCommandLine(arguments, allOn)), expected) << arguments.front();
    // Without a start the flags begin off, so here the `on` cases prove something. The mixed case
    // is left out, as its three true values come from allOn: from a fresh start --fullscreen=no
    // would leave all four off.
    if (expected == on || expected == off) {
      EXPECT_EQ(state(parseCommandLine(arguments)), expected) << arguments.front();
    }
  }
  // Turning a window option off is no fault in the terminal, nor --no-keep beside a replay.
  const std::vector<std::string_view> terminal = {"--terminal", "--no-fullscreen", "--no-square-pixels"};
  // The start has full screen and square pixels on, so a false here comes from the --no- form. The
  // plain --fullscreen beside --terminal is refused in the test above.
  EXPECT_FALSE(parseCommandLine(terminal, allOn).frontEndOptions.fullscreen);
  const std::vector<std::string_view> replay = {"--replay-last", "--no-keep"};
  EXPECT_FALSE(parseCommandLine(replay, allOn).keep);
}

TEST(CommandLine, EnvironmentSwitchesBecomeOptions) {
  CommandLine line;
  const std::map<std::string, std::string> environment = {
      {"WALKERHUNT_FRAME_LOG", "/tmp/frames.log"}};
  // The lookup is passed in, so the test does not touch the process's real environment. Like
  // getenv it gives null for a name that is not set; the pointer it returns belongs to
  // `environment`, which outlives the call.
  readEnvironment(line, [&](const char* name) -> const char* {
    const auto found = environment.find(name);
    return found == environment.end() ? nullptr : found->second.c_str();
  });
  EXPECT_EQ(line.frontEndOptions.frameLog, "/tmp/frames.log");

  CommandLine unset;
  readEnvironment(unset, [](const char*) -> const char* { return nullptr; });
  EXPECT_TRUE(unset.frontEndOptions.frameLog.empty());
}

TEST(CommandLine, HelpAndManualListEveryOption) {
  const std::string help = helpText();
  // The version is made up for the test: finding 9.8 in the title line shows that the page uses
  // the argument and no fixed text.
  const std::string manual = manualPage("9.8");
  EXPECT_NE(manual.find(".TH WALKERHUNT 6 \"\" \"walkerhunt 9.8\""), std::string::npos);
  // The manual escapes every hyphen: --scale is \-\-scale there.
  const auto roffName = [](std::string_view name) {
    std::string out;
    // Both branches have to be a std::string for the conditional to have one type. "\\-" is two
    // characters, a backslash and a hyphen.
    for (const char c : name) out += c == '-' ? std::string("\\-") : std::string(1, c);
    return out;
  };
  for (const auto& option : commandLineOptions()) {
    EXPECT_NE(help.find(std::string(option.name)), std::string::npos) << option.name;
    // The closing \fR makes this a match of the whole name: --replay is not found merely because
    // --replay-last is listed.
    EXPECT_NE(manual.find("\\fB" + roffName(option.name) + "\\fR"), std::string::npos)
        << option.name;
  }
  // The environment variables are looked for in the manual alone; the help text is not asked to
  // name them.
  for (const auto& variable : environmentSwitches())
    EXPECT_NE(manual.find("\\fB" + roffName(variable.name) + "\\fR"), std::string::npos)
        << variable.name;
  // Fits an 80-column terminal.
  std::size_t start = 0;
  // Every round needs a line break ahead of `start`, so the help text has to end with one.
  while (start < help.size()) {
    const std::size_t end = help.find('\n', start);
    // The length leaves out the line break, so a line of exactly 80 characters still passes.
    EXPECT_LE(end - start, 80u) << help.substr(start, end - start);
    start = end + 1;
  }
}

TEST(CommandLine, HelpShowsTheKeysAsBound) {
  KeyBindings keys;
  PadBindings pad;
  // The binds are ASSERTs because each row expected below depends on them. The key is given as a
  // small x and expected in the help as X.
  ASSERT_EQ(keys.bind(Action::Fire, "Space, x").kind, ActionBindings::Problem::Kind::None);
  ASSERT_EQ(keys.bind(Action::Left, "a").kind, ActionBindings::Problem::Kind::None);
  ASSERT_EQ(pad.bind(Action::Pause, "y").kind, ActionBindings::Problem::Kind::None);
  const std::string help = helpText(keys, pad);
  const auto row = [&](const std::string& keysShown, const std::string& what) {
    // The line break and two blanks tie the match to the start of a row, and the blank after the
    // keys ends the name: "Right" does not match the row that begins "Right, A".
    const auto at = help.find("\n  " + keysShown + " ");
    // The description must be the first thing after the keys. With the line break at 100 and the
    // keys "A", the key stands at 103 and the search for a non-blank starts at 104; `what` must be
    // found exactly where that search stops.
    return at != std::string::npos && help.find(what, at) == help.find_first_not_of(' ', at + 3 + keysShown.size());
  };
  EXPECT_TRUE(row("Space, X", "fire the laser")) << help;
  EXPECT_TRUE(row("A", "move the craft left")) << help;
  // Right was not bound again, so it keeps its usual key and now has a row of its own beside
  // Left's.
  EXPECT_TRUE(row("Right", "move the craft right")) << help;
  // This row is made from the same bindings, so it has to name A, the key that Left was just
  // given.
  EXPECT_TRUE(row("Right, A", "watching a replay, paused")) << help;
  EXPECT_TRUE(row("Y", "on a gamepad: pause and resume")) << help;
  // The joint name stands for the arrows together; with Left moved to A it would be wrong anywhere
  // in the text.
  EXPECT_EQ(help.find("arrow keys"), std::string::npos);
  // With today's keys: the arrows as one, and no row for the gamepad's pause, which has none.
  const std::string today = helpText();
  EXPECT_TRUE(today.find("\n  arrow keys ") != std::string::npos) << today;
  EXPECT_EQ(today.find("on a gamepad: pause"), std::string::npos);
  EXPECT_NE(today.find("key-ACTION = KEY[, KEY...]"), std::string::npos);
  // The fixed part "key-" is in bold and the ACTION to be filled in is in italics, hence the
  // change of font in the middle of the word.
  EXPECT_NE(manualPage("1").find("\\fBkey\\-\\fR\\fIACTION\\fR"), std::string::npos);
}

// The usage lines: each option of the table (but --help and --version) with the argument the
// table gives it; what a line requires is a command line the parser takes, alone and with
// any one thing the line offers, and the choices it shows as "A | B" are refused together.
TEST(CommandLine, UsageShowsEveryOptionInCommandLinesThatParse) {
  const std::string usage = usageText();
  // rfind from position 0 can match only at the very start, so this asks whether the text begins
  // so. The splitting further down relies on finding "walkerhunt", so the test stops here if it
  // does not.
  ASSERT_EQ(usage.rfind("usage: walkerhunt ", 0), 0u) << usage;
  for (const auto& option : commandLineOptions()) {
    if (option.name == "--help" || option.name == "--version") continue;
    std::string shown(option.name);
    // Name and argument are looked for as one piece, such as "--scale N", so a usage line that
    // shows another argument than the table does fails.
    if (!option.argument.empty()) shown += " " + std::string(option.argument);
    EXPECT_NE(usage.find(shown), std::string::npos) << shown;
  }

  // One value has to suit every option that shows the same argument: 2 for N lies both in
  // --scale's 1 to 16 and in --clip-seconds' 2 to 30. A new kind of argument in the usage text
  // needs an entry here. std::less<> lets a string_view be looked up without making a string.
  const std::map<std::string, std::string, std::less<>> values = {
      {"N", "2"}, {"FILE", "game.txt"}, {"MODE", "braille"}, {"N:FILE.png", "5:shot.png"}, {"N-M:FILE.gif", "5-9:clip.gif"}};
  // "--name ARG" as arguments, ARG by an example value.
  const auto asArguments = [&](std::string_view item, std::vector<std::string>& out) {
    // An item without a blank is a plain switch and adds one word; "--scale N" adds two, "--scale"
    // and "2".
    const std::size_t space = item.find(' ');
    out.emplace_back(item.substr(0, space));
    if (space == std::string_view::npos) return;
    const auto value = values.find(item.substr(space + 1));
    if (value == values.end()) {
      ADD_FAILURE() << "no example value for " << item;
      return;
    }
    out.push_back(value->second);
  };
  // The parsed result is dropped, as only whether the parser throws counts here. The views point
  // into `words`, which lives until the call is over.
  const auto parses = [](const std::vector<std::string>& words) {
    std::vector<std::string_view> arguments(words.begin(), words.end());
    parseCommandLine(arguments);
  };

  // One synopsis per "walkerhunt", over as many lines as it takes.
  std::string text = usage.substr(usage.find("walkerhunt"));
  std::size_t synopses = 0;
  while (!text.empty()) {
    // The search starts at 1 to pass over the name at position 0 and find the next synopsis.
    const std::size_t next = text.find("walkerhunt", 1);
    // The name is 10 letters long, so with the next one at 60 this takes the 50 characters from 10
    // on. For the last synopsis `next` is npos; less 10 it is still far past the end, and substr
    // stops at the end of the text.
    std::string synopsis = text.substr(std::string("walkerhunt").size(), next - 10);
    text = next == std::string::npos ? "" : text.substr(next);
    ++synopses;
    for (char& c : synopsis)
      if (c == '\n') c = ' ';
    // Items: "--name ARG" outside brackets, and "[A | B]" groups of choices.
    std::vector<std::string> all;
    std::vector<std::vector<std::string>> choices;
    std::size_t at = 0;
    while ((at = synopsis.find_first_not_of(' ', at)) != std::string::npos) {
      if (synopsis[at] == '[') {
        const std::size_t close = synopsis.find(']', at);
        // Without this stop, close + 1 would wrap to 0 for a missing bracket and the scan would
        // begin again from the front.
        ASSERT_NE(close, std::string::npos) << synopsis;
        std::vector<std::string> group;
        std::string_view inside = std::string_view(synopsis).substr(at + 1, close - at - 1);
        while (!inside.empty()) {
          // In "A | B" the bar is found at 1, and the rest starts three characters on, at 4. The
          // last choice has no bar after it, which empties `inside` and ends the loop.
          const std::size_t bar = inside.find(" | ");
          group.emplace_back(inside.substr(0, bar));
          inside = bar == std::string_view::npos ? std::string_view() : inside.substr(bar + 3);
        }
        choices.push_back(group);
        at = close + 1;
        // Dots after a group say that it may be repeated. They are skipped, or they would be read
        // as an item.
        if (synopsis.compare(at, 3, "...") == 0) at += 3;
      } else {
        // "--name" and, unless the next word is an option or a group, its argument.
        std::size_t end = synopsis.find(' ', at);
        const std::size_t after = synopsis.find_first_not_of(' ', end);
        // For "--script FILE [" the name ends at 8 and the next word starts at 9 with F, so the
        // item is stretched to the blank at 13. A '[' or '-' there would have left it at the bare
        // name.
        if (after != std::string::npos && synopsis[after] != '[' && synopsis[after] != '-')
          end = synopsis.find(' ', after);
        all.push_back(synopsis.substr(at, end - at));
        // At the end of the synopsis `end` is npos: the item took all that was left, and the next
        // search from npos finds nothing, which ends the loop.
        at = end;
      }
    }
    // What the line requires, alone and with each thing it offers.
    std::vector<std::string> required;
    for (const std::string& item : all) asArguments(item, required);
    EXPECT_NO_THROW(parses(required)) << "walkerhunt " << synopsis;
    for (const auto& group : choices) {
      for (const std::string& item : group) {
        // A fresh copy for each item, so that every choice is tried alone beside what is required
        // and not on top of those before it.
        std::vector<std::string> words = required;
        asArguments(item, words);
        std::string shown;
        for (const std::string& word : words) shown += " " + word;
        EXPECT_NO_THROW(parses(words)) << "walkerhunt" << shown;
      }
    }
    // The choices of a group, together.
    for (const auto& group : choices) {
      // A group of one has nothing to clash with. The check also makes group[0] and group[1] below
      // valid.
      if (group.size() < 2) continue;
      std::vector<std::string> words = required;
      for (const std::string& item : group) asArguments(item, words);
      EXPECT_THROW(parses(words), UsageError) << group[0] << " with " << group[1];
    }
  }
  // Shows that the splitting found every synopsis and the loop did not pass by checking too
  // little. A synopsis added to the usage text changes this number.
  EXPECT_EQ(synopses, 3u);
}

}  // namespace
}  // namespace wh
