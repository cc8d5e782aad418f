// The settings file: lines applied through the option table, each bad line named and skipped,
// and the command line over it.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/settings_file.hpp"

namespace wh {
namespace {

TEST(Settings, AppliesEachSettingAndSkipsCommentsAndBlankLines) {
  CommandLine line;
  const auto problems = applySettings(
      "# my settings\n"
      "\n"
      "scale = 2\n"
      "  square-pixels=yes   # as on a modern screen\r\n"
      "fullscreen = on\n"
      "mute = no\n"
      "graphics = sixel",
      "w.conf", line);
  EXPECT_TRUE(problems.empty()) << problems.front();
  EXPECT_EQ(line.frontEndOptions.scale, 2);
  EXPECT_TRUE(line.frontEndOptions.squarePixels);
  EXPECT_TRUE(line.frontEndOptions.fullscreen);
  EXPECT_FALSE(line.frontEndOptions.mute);
  EXPECT_EQ(line.frontEndOptions.graphics, TerminalGraphics::Sixel);
}

TEST(Settings, TakesWhatEditorsWriteAByteOrderMarkAnyLineEndAndAnyCase) {
  const std::string bom = "\xEF\xBB\xBF";
  const std::pair<std::string, std::string> files[] = {
      {"byte order mark", bom + "scale = 2\nmute = yes\n"},
      {"CR line ends", "scale = 2\rmute = yes\r"},
      {"CRLF line ends", bom + "scale = 2\r\nmute = yes\r\n"},
      {"mixed, no last line end", "# mine\r\rscale = 2\n\r\nmute = yes"},
      {"capitals", "scale = 2\nmute = YES\n"},
      {"mixed case", "scale = 2\nmute = On\n"},
  };
  for (const auto& [what, text] : files) {
    CommandLine line;
    const auto problems = applySettings(text, "w.conf", line);
    EXPECT_TRUE(problems.empty()) << what << ": " << problems.front();
    EXPECT_EQ(line.frontEndOptions.scale, 2) << what;
    EXPECT_TRUE(line.frontEndOptions.mute) << what;
  }
  CommandLine line;
  EXPECT_TRUE(applySettings("keep = YES\r", "w.conf", line).empty());
  EXPECT_TRUE(line.keep);
  // Lines are counted as an editor shows them; a mark anywhere but first is no mark.
  EXPECT_EQ(applySettings("scale = 2\r\rmute = NO\rbell = Yes\r\nmute = nein\n" + bom + "mute = no", "w.conf", line),
            (std::vector<std::string>{"walkerhunt: w.conf:4: unknown setting 'bell'",
                                      "walkerhunt: w.conf:5: mute takes yes or no, not 'nein'",
                                      "walkerhunt: w.conf:6: unknown setting '" + bom + "mute'"}));
}

TEST(Settings, NamesEachBadLineAndKeepsTheGoodOnes) {
  CommandLine line;
  const auto problems = applySettings(
      "scale = 3\n"
      "nonsense = 1\n"
      "just words\n"
      "scale = 40\n"
      "mute = maybe\n"
      "record = game.script\n"
      "graphics =\n"
      "= yes\n"
      "bell\x1b[2J = 1\n"
      "clip-seconds = 31\n"
      "clip-seconds = 4\n",
      "/home/p/.config/walkerhunt/walkerhunt.conf", line);
  const std::string at = "walkerhunt: /home/p/.config/walkerhunt/walkerhunt.conf:";
  const std::vector<std::string> expected = {
      at + "2: unknown setting 'nonsense'",
      at + "3: expected 'key = value', not 'just words'",
      at + "4: scale takes a whole number from 1 to 16, not '40'",
      at + "5: mute takes yes or no, not 'maybe'",
      // Only the options meant to stay are settings.
      at + "6: unknown setting 'record'",
      at + "7: graphics takes auto, braille, sixel or kitty, not ''",
      at + "8: unknown setting ''",
      // The file's bytes never reach the terminal as they are.
      at + "9: unknown setting 'bell\\x1b[2J'",
      at + "10: clip-seconds takes a whole number from 2 to 30, not '31'",
  };
  EXPECT_EQ(problems, expected);
  EXPECT_EQ(line.frontEndOptions.scale, 3);
  EXPECT_EQ(line.frontEndOptions.clipSeconds, 4);
  EXPECT_FALSE(line.frontEndOptions.mute);
  EXPECT_TRUE(line.record.empty());
}

TEST(Settings, TheCommandLineWins) {
  CommandLine settings;
  EXPECT_TRUE(applySettings("scale = 2\ngraphics = braille\nmute = yes\n", "w.conf", settings).empty());
  const std::vector<std::string_view> arguments = {"--scale", "3"};
  const CommandLine line = parseCommandLine(arguments, settings);
  EXPECT_EQ(line.frontEndOptions.scale, 3);
  EXPECT_EQ(line.frontEndOptions.graphics, TerminalGraphics::Braille);
  EXPECT_TRUE(line.frontEndOptions.mute);
  // A window setting is no fault in the terminal, where the option would be.
  const std::vector<std::string_view> terminal = {"--terminal"};
  EXPECT_EQ(parseCommandLine(terminal, settings).frontEnd, FrontEndChoice::Terminal);

  // What the file turns on, the command line turns off again.
  CommandLine on;
  EXPECT_TRUE(applySettings("fullscreen = yes\nkeep = yes\n", "w.conf", on).empty());
  ASSERT_TRUE(on.frontEndOptions.fullscreen && on.keep);
  const std::vector<std::string_view> off = {"--fullscreen=no", "--no-keep"};
  const CommandLine undone = parseCommandLine(off, on);
  EXPECT_FALSE(undone.frontEndOptions.fullscreen);
  EXPECT_FALSE(undone.keep);
  // And a later line of the file undoes an earlier one.
  EXPECT_TRUE(applySettings("mute = yes\nmute = no\n", "w.conf", on).empty());
  EXPECT_FALSE(on.frontEndOptions.mute);
}

// Each case is a settings file of key- and pad- lines: its bad lines as named, and the keys
// each action then has.
struct BindingCase {
  const char* text;
  std::vector<std::string> problems;  // after "walkerhunt: k.conf:"
  std::map<std::string, std::string> keys;  // action's keys as shown, "pad-fire" for buttons
};

TEST(Settings, BindingLinesAndTheirVerdicts) {
  const std::vector<BindingCase> cases = {
      {"key-fire = Space, x\nkey-left = Left, a\n", {}, {{"fire", "Space, X"}, {"left", "Left, A"}}},
      {"key-fire=X\nKEY-fire = y\n", {"2: unknown setting 'KEY-fire'"}, {{"fire", "X"}}},
      // Names in any case; a later line for the action wins, and one key twice is once.
      {"key-end = q, ESC\nkey-end = F12, f12\n", {}, {{"end", "F12"}}},
      {"key-pause = Tab\nkey-up = w\nkey-down = 2\n", {}, {{"pause", "Tab"}, {"up", "W"}, {"down", "2"}}},
      // A key taken from another action's defaults while that one keeps another.
      {"key-fire = p\n", {}, {{"fire", "P"}, {"pause", "Pause"}}},
      // Unknown names, no key at all: the action keeps its keys.
      {"key-fire = Spcae\nkey-fire = Space, ,x\nkey-left =\nkey-left = ,\nkey-jump = j\n",
       {"1: key-fire: no key is named 'Spcae'", "2: key-fire: no key is named ''",
        "3: key-left takes one key or more (key-fire = Space, x), not ''",
        "4: key-left: no key is named ''", "5: unknown setting 'key-jump'"},
       {{"fire", "Space"}, {"left", "Left"}}},
      {"key-fire = \x1b[2J\n", {"1: key-fire: no key is named '\\x1b[2J'"}, {{"fire", "Space"}}},
      // A key bound to two actions: the later line is bad.
      {"key-fire = x\nkey-left = a, x\n", {"2: key-left: 'x' is bound to fire already"},
       {{"fire", "X"}, {"left", "Left"}}},
      // An action left without a key: the line that would do it is bad.
      {"key-fire = Left\nkey-pause = p, pause, x\nkey-end = Pause\n",
       {"1: key-fire would leave left without a key", "3: key-end: 'Pause' is bound to pause already"},
       {{"fire", "Space"}, {"left", "Left"}, {"pause", "P, Pause, X"}, {"end", "Esc"}}},
      {"key-pause = p\nkey-end = Pause\n", {}, {{"pause", "P"}, {"end", "Pause"}}},
      // The gamepad's buttons by SDL's names.
      {"pad-fire = y\npad-pause = x, a\npad-end = start\n", {},
       {{"pad-fire", "Y"}, {"pad-pause", "X, A"}, {"pad-end", "Start"}, {"pad-left", "dpleft"}}},
      {"pad-fire = trigger\npad-up = dpdown\npad-left = x\npad-fire = x\n",
       {"1: pad-fire: no button is named 'trigger'", "2: pad-up would leave down without a button",
        "4: pad-fire: 'x' is bound to left already"},
       {{"pad-fire", "A, B"}, {"pad-left", "X"}, {"pad-pause", ""}}},
  };
  for (const auto& c : cases) {
    CommandLine line;
    std::vector<std::string> expected;
    for (const auto& problem : c.problems) expected.push_back("walkerhunt: k.conf:" + problem);
    EXPECT_EQ(applySettings(c.text, "k.conf", line), expected) << c.text;
    for (const auto& [name, shown] : c.keys) {
      const bool pad = name.starts_with("pad-");
      const auto action = actionNamed(pad ? name.substr(4) : name);
      ASSERT_TRUE(action) << name;
      const ActionBindings& bindings = pad ? static_cast<const ActionBindings&>(line.frontEndOptions.pad)
                                           : line.frontEndOptions.keys;
      EXPECT_EQ(bindings.shownOf(*action), shown) << c.text << name;
    }
  }
  // The command line keeps the file's keys.
  CommandLine settings;
  ASSERT_TRUE(applySettings("key-fire = x\n", "k.conf", settings).empty());
  const std::vector<std::string_view> arguments = {"--mute"};
  EXPECT_EQ(parseCommandLine(arguments, settings).frontEndOptions.keys.shownOf(Action::Fire), "X");
}

TEST(Settings, TheUsualFileFollowsXdgConfigHome) {
  const std::map<std::string, const char*> cases[] = {
      {{"XDG_CONFIG_HOME", "/x/conf"}, {"HOME", "/home/p"}},
      {{"XDG_CONFIG_HOME", "relative"}, {"HOME", "/home/p"}},
      {{"HOME", "/home/p"}},
      {},
      // A HOME that is empty or relative is none.
      {{"HOME", ""}},
      {{"XDG_CONFIG_HOME", "relative"}, {"HOME", "home/p"}},
  };
  const std::string expected[] = {"/x/conf/walkerhunt/walkerhunt.conf",
                                  "/home/p/.config/walkerhunt/walkerhunt.conf",
                                  "/home/p/.config/walkerhunt/walkerhunt.conf", "", "", ""};
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const auto& environment = cases[i];
    EXPECT_EQ(usualSettingsPath([&](const char* name) -> const char* {
                const auto found = environment.find(name);
                return found == environment.end() ? nullptr : found->second;
              }),
              expected[i]);
  }
}

TEST(Settings, AMissingFileIsFineUnlessNamedAndAnUnreadableOneIsOneLine) {
  char folder[] = "/tmp/walkerhunt-settings.XXXXXX";
  ASSERT_NE(::mkdtemp(folder), nullptr);
  const std::string missing = std::string(folder) + "/none.conf";
  CommandLine line;
  EXPECT_TRUE(readSettings(missing, false, line).empty());
  EXPECT_EQ(readSettings(missing, true, line),
            std::vector<std::string>{"walkerhunt: cannot read the settings " + missing +
                                     ": No such file or directory"});
  EXPECT_EQ(readSettings(folder, false, line),
            std::vector<std::string>{"walkerhunt: cannot read the settings " + std::string(folder) +
                                     ": it is a folder"});
  // A pipe, named or in the usual place, is not waited for: one line, and no settings.
  const std::string fifo = std::string(folder) + "/fifo.conf";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const bool named : {true, false})
    EXPECT_EQ(readSettings(fifo, named, line),
              std::vector<std::string>{"walkerhunt: cannot read the settings " + fifo + ": it is not a regular file"});
  EXPECT_EQ(readSettings("/dev/zero", true, line),
            std::vector<std::string>{"walkerhunt: cannot read the settings /dev/zero: it is not a regular file"});
  ::unlink(fifo.c_str());
  const std::string file = std::string(folder) + "/walkerhunt.conf";
  std::ofstream(file) << "scale = 5\n";
  EXPECT_TRUE(readSettings(file, false, line).empty());
  EXPECT_EQ(line.frontEndOptions.scale, 5);
  ::unlink(file.c_str());
  ::rmdir(folder);
}

}  // namespace
}  // namespace wh
