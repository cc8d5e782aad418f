// The table of options and environment switches. Adding an option here gives it its parser
// entry, its --help line and its paragraph in the manual page.
#include <array>
#include <charconv>
#include <optional>
#include <utility>

#include "app/command_line.hpp"

namespace wh {
namespace {

// Holds the program's options, environment variables, files and keys as constant tables, with the
// setters that check a value and store it. Callers reach the tables through the four functions at
// the end; for an option that is not yes/no, the parser calls the entry's apply, a setter or a
// small lambda here. A setter that gets a bad value returns false and leaves the CommandLine as it
// was, and the parser builds the error line from the entry's `takes`. The number setters share
// parseWhole, which gives nothing unless the whole text is one number.
std::optional<long long> parseWhole(std::string_view text) {
  long long value = 0;
  // from_chars skips no leading space and takes no plus sign. It does take a minus sign, so "-3"
  // comes back as -3 and the callers have to check the lower end themselves.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Both tests are needed. The error covers text with no digits, the empty one included, and
  // numbers too large for long long; the end pointer covers digits followed by something else:
  // "2.5" stops at the point after reading 2 and gives nothing.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

bool setFile(std::string& file, std::string_view value) {
  // An empty name comes from --record= or from an empty argument. It has to be refused because an
  // empty string in the CommandLine means that the option was not given: checkCombination tests
  // line.script, line.record and others that way.
  if (value.empty()) return false;
  file = value;
  return true;
}

bool setScale(CommandLine& line, std::string_view value) {
  const auto n = parseWhole(value);
  // The range is tested on the long long, before the cast to int, so a number too big for int is
  // refused and not cut. The limits stand again in the entry's `takes` and `manual` texts, which
  // have to change with them.
  if (!n || *n < 1 || *n > 16) return false;
  line.frontEndOptions.scale = static_cast<int>(*n);
  return true;
}

bool setClipSeconds(CommandLine& line, std::string_view value) {
  const auto n = parseWhole(value);
  // Tested before the cast, as in setScale: 2 and 30 are taken, 1 and 31 are not. The entry's
  // `takes` and `manual` repeat these limits too.
  if (!n || *n < 2 || *n > 30) return false;
  line.frontEndOptions.clipSeconds = static_cast<int>(*n);
  return true;
}

bool setGraphics(CommandLine& line, std::string_view value) {
  // The names as typed and the mode each stands for. The size 4 is written out, so a new mode
  // needs it raised, and its name belongs in the entry's `takes` text too, which the error line
  // shows.
  constexpr std::array<std::pair<std::string_view, TerminalGraphics>, 4> kChoices{{
      {"auto", TerminalGraphics::Auto},
      {"braille", TerminalGraphics::Braille},
      {"sixel", TerminalGraphics::Sixel},
      {"kitty", TerminalGraphics::Kitty},
  }};
  for (const auto& [name, graphics] : kChoices) {
    // The match is exact, case included: Sixel is refused, while YES is accepted for a yes/no
    // option.
    if (value != name) continue;
    line.frontEndOptions.graphics = graphics;
    return true;
  }
  return false;
}

bool addScreenshot(CommandLine& line, std::string_view value) {
  // Splits at the first colon, so the path may hold colons of its own: 12:a:b.png is poll 12 and
  // the file a:b.png.
  const auto colon = value.find(':');
  // The second test refuses an empty path: in "12:" the colon is at 2 and the size is 3, so 2 + 1
  // >= 3 holds.
  if (colon == std::string_view::npos || colon + 1 >= value.size()) return false;
  const auto n = parseWhole(value.substr(0, colon));
  // Polls are counted from 1, so 0 and negative numbers are refused, as is a missing number before
  // the colon.
  if (!n || *n < 1) return false;
  // Adds to the list instead of replacing, which is what makes the entry repeatable: requests stay
  // in the order given.
  line.screenshots.push_back({*n, std::string(value.substr(colon + 1))});
  return true;
}

bool addClip(CommandLine& line, std::string_view value) {
  // For 10-49:a.gif the dash is at 2 and the colon at 5: the text before the dash gives 10, the 5
  // - 2 - 1 = 2 characters after it give 49, and what follows the colon is the path.
  const auto colon = value.find(':');
  const auto dash = value.find('-');
  // find gives npos, the largest value, when there is no dash, so dash >= colon catches that too,
  // along with a dash that stands only in the path, as in 10:a-b.gif. It also keeps the length
  // colon - dash - 1 below from wrapping round.
  if (colon == std::string_view::npos || colon + 1 >= value.size() || dash >= colon) return false;
  const auto from = parseWhole(value.substr(0, dash));
  const auto to = parseWhole(value.substr(dash + 1, colon - dash - 1));
  // The tests run left to right, so by the last one `from` is at least 1 and `to` at least `from`,
  // and the difference cannot overflow. It is one less than the number of polls: 1-6000 differs by
  // 5999 and is taken, 1-6001 differs by 6000 and is refused.
  if (!from || !to || *from < 1 || *to < *from || *to - *from >= kLongestClip) return false;
  line.clips.push_back({*from, *to, std::string(value.substr(colon + 1))});
  return true;
}

// The order here is the order of the help text, and within an entry the fields must follow their
// order in OptionSpec. An entry sets either apply or turn: the parser tells the two kinds apart by
// turn, and would call a null apply if both were left out. Names and short names must differ,
// since findOption stops at the first match. The lambdas capture nothing, which lets them become
// plain function pointers. An entry without `setting` stays out of the help's list of settings.
constexpr std::array kOptions{
    OptionSpec{
        .name = "--window",
        .summary = "play in a desktop window (default with a display)",
        .manual = "Plays in a desktop window (SDL2, X11 or Wayland). This is the default when "
                  "DISPLAY or WAYLAND_DISPLAY names a display.",
        .apply = [](CommandLine& l, std::string_view) {
          // There is no value to check, so this cannot fail. The parser has refused a second front
          // end before it gets here.
          l.frontEnd = FrontEndChoice::Window;
          return true;
        }},
    OptionSpec{
        .name = "--terminal",
        .summary = "play in this terminal (default with no display)",
        .manual = "Plays in the text terminal: in a desktop's terminal, over SSH or in tmux. "
                  "The picture is drawn in true pixels where the terminal has them (the kitty "
                  "graphics protocol or sixel, see --graphics), else in braille characters, "
                  "which need a font with the braille patterns (the Linux text console's "
                  "built-in fonts have none). This is the default when no display is reachable "
                  "and standard input and output are a terminal.",
        .apply = [](CommandLine& l, std::string_view) {
          l.frontEnd = FrontEndChoice::Terminal;
          return true;
        }},
    OptionSpec{
        .name = "--headless",
        .summary = "play --script with no window and no terminal",
        .manual = "Plays the game given by --script with no window and no terminal, for "
                  "replays and tests.",
        .apply = [](CommandLine& l, std::string_view) {
          // Accepted alone at this point; checkCombination asks for the script after the last
          // argument, so --script may come before or after.
          l.frontEnd = FrontEndChoice::Headless;
          return true;
        }},
    OptionSpec{
        .name = "--scale",
        .argument = "N",
        .takes = "a whole number from 1 to 16",
        .summary = "open the window at N times 320x240 (default: fit)",
        .manual = "Starts the window at N times 320\xc3\x97" "240 (N times 320\xc3\x97" "200 "
                  "with --square-pixels), N from 1 to 16. By default the window is the largest "
                  "that fits the desktop.",
        .apply = setScale,
        .setting = true},
    OptionSpec{
        .name = "--square-pixels",
        .summary = "square pixels instead of the 4:3 shape",
        .manual = "Shows each pixel square instead of 1.2 times as tall as wide, the 4:3 shape "
                  "the picture had on a monitor.",
        .turn = [](CommandLine& l, bool on) { l.frontEndOptions.squarePixels = on; },
        .setting = true},
    OptionSpec{
        .name = "--fullscreen",
        .summary = "start the window fullscreen (F11 leaves it)",
        .manual = "Starts the window in borderless fullscreen, as F11 at once would; F11 or "
                  "Alt+Enter returns to the window.",
        .turn = [](CommandLine& l, bool on) { l.frontEndOptions.fullscreen = on; },
        .setting = true},
    OptionSpec{
        .name = "--graphics",
        .argument = "MODE",
        .takes = "auto, braille, sixel or kitty",
        .summary = "terminal: auto (default), braille, sixel or kitty",
        .manual = "How the terminal shows the picture. auto (the default) asks the terminal at "
                  "start-up: true pixels in the kitty graphics protocol (kitty, WezTerm, "
                  "Ghostty) or in sixel (xterm -ti vt340, mlterm, foot, contour) where it "
                  "answers that it has them, else braille characters. braille, sixel or kitty "
                  "uses that whatever the terminal answered. With pixels the picture is drawn "
                  "at the largest whole scale that fits, each pixel 5k\xc3\x97" "6k terminal "
                  "pixels (the 4:3 shape) where that fits, else k\xc3\x97" "k (always with "
                  "--square-pixels).",
        .apply = setGraphics,
        .setting = true},
    OptionSpec{
        .name = "--mute",
        .summary = "no sound: no sound device, no terminal bell",
        .manual = "Plays without sound: the window opens no sound device and the terminal "
                  "rings no bell.",
        .turn = [](CommandLine& l, bool on) { l.frontEndOptions.mute = on; },
        .setting = true},
    OptionSpec{
        .name = "--clip-seconds",
        .argument = "N",
        .takes = "a whole number from 2 to 30",
        .summary = "F10 or c saves the last N seconds as a GIF (10)",
        .manual = "The game time a clip holds, N seconds from 2 to 30 (10 by default): F10 in "
                  "the window and c during play, in the window or the terminal, save the last N "
                  "seconds of play as walkerhunt-clip-0001.gif (the first number free) in the "
                  "current folder, an animated GIF as --clip makes it.",
        .apply = setClipSeconds,
        .setting = true},
    OptionSpec{
        .name = "--record",
        .argument = "FILE",
        .takes = "a file name",
        .summary = "write the game to FILE, a script that replays it",
        .manual = "Writes the game as it is played to FILE as a script that --headless "
                  "--script replays exactly: the clock reading at start-up, the speed typed and "
                  "every key with the poll that took it.",
        .apply = [](CommandLine& l, std::string_view v) { return setFile(l.record, v); }},
    OptionSpec{
        .name = "--replay",
        .argument = "FILE",
        .takes = "a file name",
        .summary = "watch the game recorded in FILE, at its own pace",
        .manual = "Plays the game recorded in FILE (a script, see SCRIPTS) in the window or "
                  "the terminal at the game's own pace, showing the very frames --headless "
                  "--script computes from it. The game's keys come from the file; the keyboard "
                  "steers the watching (see KEYS): Space pauses and resumes, Right and Left step "
                  "one frame on and back while paused, Up and Down double and halve the rate, "
                  "Home starts over and Esc ends the watching. After the game the end screen "
                  "offers it again (Enter).",
        .apply = [](CommandLine& l, std::string_view v) { return setFile(l.replay, v); }},
    OptionSpec{
        .name = "--keep",
        .summary = "keep every game played, for --replay-last and --replay-best",
        .manual = "Keeps every game played in the window or the terminal as its recording "
                  "among the kept games (see FILES), named by its number, date and result: the "
                  "last 50 and the best 10 at each speed stay, older ones are removed. A game "
                  "that cannot be kept (a full disk) is said in one line after the game; it "
                  "never stops one. The end screen then also shows the best result at the "
                  "game's speed and the number of games played.",
        .turn = [](CommandLine& l, bool on) { l.keep = on; },
        .setting = true},
    OptionSpec{
        .name = "--replay-last",
        .summary = "watch the last game kept",
        .manual = "As --replay with the last game kept (see --keep).",
        .apply = [](CommandLine& l, std::string_view) {
          // Just notes the wish: clashes with the other ways to replay, or with --keep,
          // --headless, --script and --record, are looked for in checkCombination, when the
          // remaining options are known.
          l.replayLast = true;
          return true;
        }},
    OptionSpec{
        .name = "--replay-best",
        .summary = "watch the best game kept at the last game's speed",
        .manual = "As --replay with the best game kept at the speed of the last game kept: a "
                  "victory in the fewest frames, else the most kills, then the most frames "
                  "survived.",
        .apply = [](CommandLine& l, std::string_view) {
          // A flag of its own beside replayLast, so that checkCombination can count both and
          // refuse them together instead of letting the later one win.
          l.replayBest = true;
          return true;
        }},
    OptionSpec{
        .name = "--script",
        .argument = "FILE",
        .takes = "a file name",
        .summary = "with --headless: the script to play",
        .manual = "With --headless: the script to play, a text file of directives, one a line "
                  "(see SCRIPTS).",
        .apply = [](CommandLine& l, std::string_view v) { return setFile(l.script, v); }},
    OptionSpec{
        .name = "--trace",
        .argument = "FILE",
        .takes = "a file name",
        .summary = "with --headless: every frame's state to FILE",
        .manual = "With --headless: writes the game's whole state to FILE as JSON Lines, one "
                  "object after start-up and one for every frame and victory cycle.",
        .apply = [](CommandLine& l, std::string_view v) { return setFile(l.trace, v); }},
    OptionSpec{
        .name = "--screenshot",
        .argument = "N:FILE.png",
        .takes = "N:FILE.png with N a poll number from 1",
        .summary = "with --headless: poll N's picture (repeatable)",
        .manual = "With --headless: saves the picture the player sees during the frame of the "
                  "N-th keyboard poll as a 320\xc3\x97" "200 PNG in the game's palette. May be "
                  "given more than once.",
        .apply = addScreenshot,
        .repeatable = true},
    OptionSpec{
        .name = "--clip",
        .argument = "N-M:FILE.gif",
        .takes = "N-M:FILE.gif with polls 1 <= N <= M, at most 6000 of them",
        .summary = "with --headless: polls N to M as an animated GIF (repeatable)",
        .manual = "With --headless: saves the pictures the player sees in the frames of polls N "
                  "to M as an animated GIF that loops, each pixel 2\xc3\x97" "2 (640\xc3\x97"
                  "400) in the game's 16 colours, each picture shown as long as the game showed "
                  "it. A clip whose polls pass the end of the game ends with its last picture. "
                  "May be given more than once.",
        .apply = addClip,
        .repeatable = true},
    OptionSpec{
        .name = "--config",
        .argument = "FILE",
        .takes = "a file name",
        .summary = "read the settings from FILE (see FILES)",
        .manual = "Reads the settings from FILE instead of the settings file (see FILES).",
        .apply = [](CommandLine& l, std::string_view v) { return setFile(l.config, v); }},
    OptionSpec{
        .name = "--version",
        .summary = "print the version and exit",
        .manual = "Prints \"walkerhunt\" and the version, and exits.",
        .apply = [](CommandLine& l, std::string_view) {
          // Parsing goes on after this, so a bad argument further along is still refused, but the
          // tests of checkCombination are skipped.
          l.version = true;
          return true;
        }},
    OptionSpec{
        .name = "--help",
        .shortName = "-h",
        .summary = "print this help and exit",
        .manual = "Prints the options and exits.",
        .apply = [](CommandLine& l, std::string_view) {
          // The short form -h lands here as well. Together with --version both flags end up set,
          // and the parser accepts that.
          l.help = true;
          return true;
        }},
};

// The fields go by position: name, manual text, apply. An entry with an apply must name exactly
// one variable, since readEnvironment looks the name up as written; one with nullptr is skipped
// there and may list several. apply returns nothing here, so a switch has no way to refuse its
// value.
constexpr std::array kEnvironment{
    EnvironmentSpec{"WALKERHUNT_FRAME_LOG",
                    "With the window or the terminal: a file to which one line is written per "
                    "event, for measuring the pace from outside: \"wait T\" when the prompt waits "
                    "for a key, \"frame T\" when a frame's pause begins, \"show T BYTES\" once a "
                    "picture has gone to the display (the window's present done, the terminal's "
                    "write), \"key T POLL\" for a key that arrived at T and "
                    "was taken by that poll (T in monotonic seconds).",
                    [](CommandLine& l, std::string_view v) { l.frontEndOptions.frameLog = v; }},
    EnvironmentSpec{"DISPLAY, WAYLAND_DISPLAY",
                    "When either names a display, the game opens a window unless told "
                    "otherwise.",
                    nullptr},
    EnvironmentSpec{"TERM, COLORTERM, TMUX",
                    "Choose the terminal's colours: none when TERM's terminfo entry has fewer "
                    "than 8; 24-bit when COLORTERM is truecolor or 24bit, when TERM ends in "
                    "-direct or its entry has 2^24 colours, or inside tmux; else 256 colours when "
                    "TERM or its entry names them; else the 16 basic ones. A TERM that is unset, "
                    "empty, dumb (or dumb-...), unknown or emacs, or whose terminfo entry has no "
                    "ANSI cursor addressing (a glass teletype, a VT52), names a terminal that "
                    "cannot show the picture: the game then ends with Error 5. A TERM with no "
                    "terminfo entry here is taken by its name alone.",
                    nullptr},
    EnvironmentSpec{"LC_ALL, LC_CTYPE, LANG",
                    "Braille needs a UTF-8 terminal: in a locale that is not UTF-8 the picture "
                    "is still sent in UTF-8, and a note after the game says so.",
                    nullptr},
    EnvironmentSpec{"SDL_VIDEODRIVER, SDL_AUDIODRIVER",
                    "SDL's own choice of display and sound system for the window.", nullptr},
};

// The paths keep their variables unexpanded, as text for a reader. The true at the end of the
// first entry asks for the settings to be listed after it; the second entry leaves it out and gets
// the default false.
constexpr std::array kFiles{
    FileSpec{"$XDG_CONFIG_HOME/walkerhunt/walkerhunt.conf",
             "The settings, read at start-up in the window and the terminal (by default "
             "~/.config/walkerhunt/walkerhunt.conf; --config FILE reads FILE instead). One "
             "setting a line, \"key = value\"; # starts a comment. Each setting below is the "
             "option of its name, the yes/no ones set to yes or no (in any case); the option on the command "
             "line wins over its setting, --no-fullscreen or --fullscreen=no over fullscreen = "
             "yes. A bad line is named on standard error "
             "and skipped; a missing file is no settings, and one that is not a regular file (a "
             "pipe) is one line. The game never writes the file.",
             true},
    FileSpec{"$XDG_DATA_HOME/walkerhunt/games/",
             "The kept games (--keep), by default in ~/.local/share/walkerhunt/games/: each "
             "game's recording, a script that --replay or --headless --script plays, named "
             "NUMBER_DATE_TIME_HOW_K-kills.script. A file there that is not a whole recording "
             "is set aside as NAME.damaged (NAME.damaged.2, ... when that is taken), with a line "
             "on standard error. With HOME unset and no XDG_DATA_HOME, or either a relative path, "
             "no game is kept, and a line says so."},
};

// {ACTION} and {pad-ACTION} stand for the keys and buttons bound to the action, {move} and
// {pad-move} for those of the four directions.
constexpr std::array kKeys{
    KeySpec{"{move}", "move the craft"},
    KeySpec{"{fire}", "fire the laser; frees a laser stuck in a wreck"},
    KeySpec{"{end}", "end the game, also in victory; at the prompt, clear the line"},
    KeySpec{"Enter", "at the prompt: start (1 default, 2 twice as fast, 0.5 half)"},
    KeySpec{"{pause}", "pause and resume"},
    KeySpec{"Enter, {end}", "on the end screen: play again (or watch again), quit"},
    KeySpec{"{fire}", "watching a replay: pause and resume"},
    KeySpec{"{right}, {left}", "watching a replay, paused: one frame on, one frame back"},
    KeySpec{"{up}, {down}", "watching a replay: double and halve the rate (1/4x to 8x)"},
    KeySpec{"Home", "watching a replay: start over"},
    KeySpec{"Ctrl+C", "quit at once"},
    KeySpec{"F10, c", "save the last 10 seconds of play as a GIF, walkerhunt-clip-0001.gif (F10"
                      " in the window, c during play in the terminal or the window)"},
    KeySpec{"F11, Alt+Enter", "in the window: fullscreen on and off"},
    KeySpec{"F12", "in the window: save the picture, walkerhunt-0001.png (the next free"
                   " number), in the current directory"},
    KeySpec{"Ctrl+Q", "in the window: close it"},
    KeySpec{"{pad-move}", "on a gamepad: move the craft (the left stick)"},
    KeySpec{"{pad-fire}", "on a gamepad: fire the laser"},
    KeySpec{"{pad-end}", "on a gamepad: end the game, as {end}"},
    KeySpec{"{pad-pause}", "on a gamepad: pause and resume"},
};

}  // namespace

// A view of the array itself, not a copy. The array lives as long as the program, so the parser
// may keep pointers to entries and views of their names.
std::span<const OptionSpec> commandLineOptions() { return kOptions; }
// The texts still have their braces; keyRows puts the bound keys in and keeps the order of the
// table.
std::span<const KeySpec> playingKeys() { return kKeys; }
std::span<const FileSpec> programFiles() { return kFiles; }
std::span<const EnvironmentSpec> environmentSwitches() { return kEnvironment; }

}  // namespace wh
