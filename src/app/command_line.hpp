#pragma once
// The command line and the environment switches: one table of options, the only source of
// the parser, of --help and of the manual page's OPTIONS and ENVIRONMENT sections.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "frontends/shared/frontend_options.hpp"

namespace wh {

enum class FrontEndChoice { Automatic, Window, Terminal, Headless };

struct ScreenshotRequest {
  std::int64_t poll;
  std::string path;
};

// --clip FROM-TO:FILE.gif: the pictures of polls FROM to TO as an animated GIF.
struct ClipRequest {
  std::int64_t from;
  std::int64_t to;
  std::string path;
};
// The longest clip --clip makes, in polls: five minutes at speed 1.
inline constexpr std::int64_t kLongestClip = 6000;

// What one launch of the program was asked to do.
struct CommandLine {
  FrontEndChoice frontEnd = FrontEndChoice::Automatic;
  FrontEndOptions frontEndOptions;
  std::string script, trace, record;
  std::string replay;  // --replay: a recording to watch in the window or the terminal
  std::string config;  // --config: the settings file instead of the usual one
  bool keep = false;   // --keep: every game in the window or the terminal kept
  bool replayLast = false, replayBest = false;  // --replay-last, --replay-best
  std::string keptGames;  // the folder of kept games, found at start-up
  std::string noKeptGames;  // when there is none, why ("HOME is not set")
  std::vector<ScreenshotRequest> screenshots;
  std::vector<ClipRequest> clips;
  bool help = false;
  bool version = false;
};

// A bad command line: one line naming the option and what it takes.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// One option, written with designated initializers: only the fields it needs.
struct OptionSpec {
  std::string_view name = {};       // "--scale"
  std::string_view shortName = {};  // "-h", or empty
  std::string_view argument = {};   // "N"; empty for an option that takes no value
  std::string_view takes = {};      // what the value must be, for the error line
  std::string_view summary = {};    // one line, for --help and the manual's list of settings
  std::string_view manual = {};     // the manual page's paragraph
  // An option with a value, or one that only does something when given: stores the value (empty
  // for an option without one); returns false when it is not what the option takes.
  bool (*apply)(CommandLine& line, std::string_view value) = nullptr;
  // A yes/no option instead: --NAME or --NAME=yes turns it on, --no-NAME or --NAME=no off.
  void (*turn)(CommandLine& line, bool on) = nullptr;
  bool repeatable = false;  // may be given more than once
  // May be set in the settings file too, under its name without the dashes ("scale = 2"); a
  // yes/no option takes yes or no there.
  bool setting = false;
  bool yesNo() const { return turn != nullptr; }
  std::string_view settingName() const { return name.substr(2); }
};

// yes, true, on, 1 or no, false, off, 0, in any case: the value of a yes/no option on the
// command line and in the settings file; nothing when it is neither.
std::optional<bool> yesOrNo(std::string_view value);

struct EnvironmentSpec {
  std::string_view name;
  std::string_view manual;
  // Stores the switch when it is set; null for variables only documented here, which the
  // libraries or a front end read themselves.
  void (*apply)(CommandLine& line, std::string_view value);
};

// A key and what it does, for --help and the manual.
struct KeySpec {
  std::string_view keys;
  std::string_view action;
};

// A file the game reads or keeps, for the manual page's FILES section.
struct FileSpec {
  std::string_view path;
  std::string_view manual;
  bool listsSettings = false;  // followed by the settings it may hold
};

std::span<const OptionSpec> commandLineOptions();
std::span<const FileSpec> programFiles();
std::span<const EnvironmentSpec> environmentSwitches();
std::span<const KeySpec> playingKeys();
// The settings key-ACTION and pad-ACTION, for --help and the manual.
inline constexpr std::string_view kKeySettingSummary =
    "the keys of an action: left, right, up, down, fire, end or pause (key-fire = Space, x)";
inline constexpr std::string_view kPadSettingSummary =
    "in the window: a gamepad's buttons for an action, SDL's names (pad-fire = a, b)";
inline constexpr std::string_view kKeySettingManual =
    "The keys that do an action: left, right, up, down, fire, end (Esc's role: end the game, "
    "clear the prompt, quit the end screen) or pause; by default the arrows, Space, Esc, and P "
    "or Pause. A key is a letter, a digit, Up, Down, Left, Right, Space, Enter, Tab, Backspace, "
    "Esc, Pause or F1 to F12, in any case; a key of no action does nothing in play (but c in "
    "the terminal, which saves a clip). At the speed prompt the digits, ., e, -, Backspace and "
    "Enter always type, and the other keys do their actions. A key bound to two actions, an "
    "unknown name or an action left without a key is a bad line, and the action keeps its "
    "keys. A front end that cannot see a key (F10 to F12 in the window, F11 and F12 in the "
    "page, Pause in a terminal) says so and the action keeps its default keys. The game sees "
    "the keys of the actions, so a recording replays the same whatever the bindings.";
inline constexpr std::string_view kPadSettingManual =
    "In the window: a gamepad's buttons for an action, by SDL's names (a, b, x, y, back, guide, "
    "start, leftstick, rightstick, leftshoulder, rightshoulder, dpup, dpdown, dpleft, dpright, "
    "misc1, paddle1 to paddle4, touchpad); by default the d-pad moves, a or b fires, start or "
    "back ends, and no button pauses. The left stick always moves. The same rules hold as for "
    "the keys.";

// The key table as bound, a row of keys and what they do for each entry: the keys and buttons
// of its actions in place of {ACTION} and {pad-ACTION}; for {move} and {pad-move} "arrow keys"
// and "d-pad, stick" while the directions are today's, else a row for each direction. An
// entry for an action without a key (the gamepad's pause by default) has no row.
std::vector<std::pair<std::string, std::string>> keyRows(const KeyBindings& keys, const PadBindings& pad);

// Parses the arguments after the program's name over `start` (the settings file's choices,
// which the command line overrides). Throws UsageError.
CommandLine parseCommandLine(std::span<const std::string_view> arguments, CommandLine start = {});

// Reads the environment switches into `line`, once, at start-up. `lookup` returns null for
// a variable that is not set.
void readEnvironment(CommandLine& line, const std::function<const char*(const char*)>& lookup);

std::string usageText();
// --help, the keys as bound.
std::string helpText(const KeyBindings& bound = {}, const PadBindings& pad = {});
// The manual page, walkerhunt(6), in roff, with today's keys.
std::string manualPage(std::string_view version);

}  // namespace wh
