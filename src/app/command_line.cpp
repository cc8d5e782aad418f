// Parsing the command line against the option table, and the --help text drawn from it.
#include "app/command_line.hpp"

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace wh {
namespace {

// Turns the program's arguments into a CommandLine and draws the help text, both from the same
// option table. parseCommandLine looks up a name with findOption, then findNegated, lets the
// option's own turn or apply write into the line, and hands the finished line to checkCombination;
// a bad argument or pairing ends in a UsageError. readEnvironment writes switches into the same
// struct. For help, keyRows puts the bound keys into the key table and helpText lays out options,
// keys and settings with twoColumns. Pointers and names taken from the table stay valid as long as
// the program runs.
const OptionSpec* findOption(std::string_view name) {
  // The test for an empty short name matters for an empty argument: without it, that argument
  // would equal the missing short name of the first option and be taken for --window.
  for (const auto& option : commandLineOptions())
    if (option.name == name || (!option.shortName.empty() && option.shortName == name))
      return &option;
  return nullptr;
}

// The yes/no option that --no-NAME turns off, or null.
const OptionSpec* findNegated(std::string_view name) {
  if (!name.starts_with("--no-")) return nullptr;
  const OptionSpec* option = findOption("--" + std::string(name.substr(5)));
  // An option that takes a value has no off form, so --no-scale gives null and is reported as
  // unknown.
  return option != nullptr && option->yesNo() ? option : nullptr;
}

// Rows of "  label  text", the labels padded to one width and the text wrapped at spaces to
// lines of at most 79 columns, continued under itself.
std::string twoColumns(const std::vector<std::pair<std::string, std::string_view>>& rows) {
  constexpr std::size_t kLineWidth = 79;
  std::size_t width = 0;
  for (const auto& row : rows) width = std::max(width, row.first.size());
  const std::size_t indent = width + 4;
  std::string text;
  for (const auto& [label, what] : rows) {
    text.append(2, ' ').append(label).append(width - label.size() + 2, ' ');
    std::size_t column = indent;
    std::string_view rest = what;
    while (!rest.empty()) {
      const std::size_t space = rest.find(' ');
      const std::string_view word = rest.substr(0, space);
      // A word moves to the next line only if another already stands on this one, so a word too
      // long for a line is still placed. At column 70 a word of 8 fits, 70 + 1 + 8 being 79, and
      // one of 9 wraps.
      if (column > indent && column + 1 + word.size() > kLineWidth) {
        text.append(1, '\n').append(indent, ' ');
        column = indent;
      } else if (column > indent) {
        text.append(1, ' ');
        ++column;
      }
      text.append(word);
      column += word.size();
      rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
    }
    text.append(1, '\n');
  }
  return text;
}

std::string quoted(std::string_view text) {
  std::string out(1, '\'');
  out.append(text).append(1, '\'');
  return out;
}

std::string_view frontEndOption(FrontEndChoice choice) {
  switch (choice) {
    case FrontEndChoice::Window:
      return "--window";
    case FrontEndChoice::Terminal:
      return "--terminal";
    case FrontEndChoice::Headless:
      return "--headless";
    case FrontEndChoice::Automatic:
      break;
  }
  return "";
}

// `given`: the options given, but a yes/no option only when it was turned on.
void checkCombination(const CommandLine& line, const std::set<std::string_view>& given) {
  // Help and version pass whatever stands beside them: --headless --help is accepted without a
  // script.
  if (line.help || line.version) return;
  // An option that would do nothing in the way of playing chosen is refused rather than
  // ignored: the headless run has no picture, no sound, no keeping and no settings file.
  struct ForSome {
    std::string_view option;
    std::string_view forWhat;
    bool window, terminal, headless;
  };
  static constexpr ForSome kForSome[] = {
      {"--scale", "the window", true, false, false},
      {"--square-pixels", "the window", true, false, false},
      {"--fullscreen", "the window", true, false, false},
      {"--graphics", "the terminal", false, true, false},
      {"--mute", "the window and the terminal", true, true, false},
      {"--clip-seconds", "the window and the terminal", true, true, false},
      {"--keep", "the window and the terminal", true, true, false},
      {"--config", "the window and the terminal", true, true, false},
  };
  // `given` comes from the arguments alone, so fullscreen = yes in the settings file does not stop
  // --terminal. With Automatic the front end is not known yet and the options here pass.
  // --terminal --scale 2 ends in "--scale is for the window, not for --terminal".
  for (const ForSome& o : kForSome) {
    const bool forIt = line.frontEnd == FrontEndChoice::Automatic ||
                       (line.frontEnd == FrontEndChoice::Window && o.window) ||
                       (line.frontEnd == FrontEndChoice::Terminal && o.terminal) ||
                       (line.frontEnd == FrontEndChoice::Headless && o.headless);
    if (!forIt && given.contains(o.option))
      throw UsageError(std::string(o.option) + " is for " + std::string(o.forWhat) + ", not for " +
                       std::string(frontEndOption(line.frontEnd)));
  }
  const int replays = !line.replay.empty() + line.replayLast + line.replayBest;
  if (replays > 1) throw UsageError("--replay, --replay-last and --replay-best cannot be used together");
  // Looks at `given` and not at line.keep, so that keep = yes in the settings file still lets a
  // replay start.
  if (replays > 0 && given.contains("--keep"))
    throw UsageError("a replay is kept already: --keep cannot be used with it");
  if (line.replayLast || line.replayBest) {
    if (line.frontEnd == FrontEndChoice::Headless || !line.script.empty() || !line.record.empty())
      throw UsageError(std::string(line.replayLast ? "--replay-last" : "--replay-best") +
                       " cannot be used with --headless, --script or --record");
  }
  if (!line.replay.empty() && (line.frontEnd == FrontEndChoice::Headless || !line.script.empty()))
    throw UsageError(std::string("--replay cannot be used with ") +
                     (line.frontEnd == FrontEndChoice::Headless ? "--headless" : "--script"));
  // A replay is a recording already; recording it again could write over the file it plays.
  if (!line.replay.empty() && !line.record.empty())
    throw UsageError("--replay cannot be used with --record");
  if (line.frontEnd == FrontEndChoice::Headless && line.script.empty())
    throw UsageError("--headless needs --script FILE");
  // Automatic falls under this too: --script without --headless is refused even when no front end
  // is named. --record is left out because it also works with the window and the terminal.
  if (line.frontEnd != FrontEndChoice::Headless &&
      (!line.script.empty() || !line.trace.empty() || !line.screenshots.empty() || !line.clips.empty()))
    throw UsageError("--script, --trace, --screenshot and --clip need --headless");
}

}  // namespace

CommandLine parseCommandLine(std::span<const std::string_view> arguments, CommandLine start) {
  CommandLine line = std::move(start);
  // `given` catches an option written twice; `inForce` holds what checkCombination has to weigh.
  // --no-mute enters the first but not the second, so it may stand beside --headless. Both hold
  // names from the table, not from the arguments.
  std::set<std::string_view> given, inForce;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string_view name = arguments[i];
    std::string_view value;
    bool hasValue = false;
    // --name=value as well as --name value.
    if (name.starts_with("--")) {
      if (const auto equals = name.find('='); equals != std::string_view::npos) {
        // The value is taken before the name is cut, as both come from the same view. The split is
        // at the first =, so --record=a=b gives the file name a=b.
        value = name.substr(equals + 1);
        name = name.substr(0, equals);
        hasValue = true;
      }
    }
    const OptionSpec* option = findOption(name);
    const OptionSpec* negated = option == nullptr ? findNegated(name) : nullptr;
    // From here `option` is the yes/no option itself, and `negated` remembers that the off form
    // was written; `name` keeps the spelling used for the message.
    if (negated != nullptr) option = negated;
    if (option == nullptr) {
      if (name.starts_with("-")) throw UsageError("unknown option " + quoted(name));
      throw UsageError("unexpected argument " + quoted(name));
    }
    // Counts by table name, so -h with --help and --mute with --no-mute are repeats too. A
    // repeatable option skips the insert.
    if (!option->repeatable && !given.insert(option->name).second)
      throw UsageError(std::string(option->name) + " is given more than once");
    // Has to come before apply, while line.frontEnd still holds the earlier choice. The same
    // option given twice was stopped above.
    if (line.frontEnd != FrontEndChoice::Automatic && !frontEndOption(line.frontEnd).empty() &&
        (option->name == "--window" || option->name == "--terminal" || option->name == "--headless"))
      throw UsageError(std::string(frontEndOption(line.frontEnd)) + " and " +
                       std::string(option->name) + " cannot be used together");
    // A yes/no option does not take the next argument as its value: in --mute no, the no is read
    // as an argument of its own and refused as unexpected.
    if (option->yesNo()) {
      // --NAME, --NAME=yes|no or --no-NAME: over the settings file either way.
      bool on = negated == nullptr;
      if (hasValue) {
        if (negated != nullptr) throw UsageError(std::string(name) + " takes no value");
        const auto choice = yesOrNo(value);
        if (!choice)
          throw UsageError(std::string(option->name) + " takes yes or no, not " + quoted(value));
        on = *choice;
      }
      option->turn(line, on);
      if (on) inForce.insert(option->name);
      continue;
    }
    inForce.insert(option->name);
    if (option->argument.empty()) {
      if (hasValue) throw UsageError(std::string(option->name) + " takes no value");
    } else if (!hasValue) {
      if (i + 1 >= arguments.size())
        throw UsageError(std::string(option->name) + " takes " + std::string(option->takes));
      // The next argument is taken whatever it looks like, so --record --mute names a file --mute.
      // Stepping i keeps the loop from reading it again as an option.
      value = arguments[++i];
    }
    // apply is set for the table entries that reach this line, as those with turn have gone on to
    // the next argument. --scale 17 ends in "--scale takes a whole number from 1 to 16, not '17'".
    if (!option->apply(line, value))
      throw UsageError(std::string(option->name) + " takes " + std::string(option->takes) +
                       ", not " + quoted(value));
  }
  // Checked once the last argument is read, so order does not matter: --script FILE --headless
  // does the same as the reverse.
  checkCombination(line, inForce);
  return line;
}

std::optional<bool> yesOrNo(std::string_view value) {
  // In any case: YES, Off.
  const auto same = [&](std::string_view word) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    // Sizes are compared first because std::equal reads as many characters of the word as the
    // value has.
    return value.size() == word.size() &&
           std::equal(value.begin(), value.end(), word.begin(), [&](char a, char b) { return lower(a) == b; });
  };
  for (const std::string_view yes : {"yes", "true", "on", "1"})
    if (same(yes)) return true;
  for (const std::string_view no : {"no", "false", "off", "0"})
    if (same(no)) return false;
  return std::nullopt;
}

void readEnvironment(CommandLine& line, const std::function<const char*(const char*)>& lookup) {
  for (const auto& variable : environmentSwitches()) {
    // Entries without apply are there for the manual, and their name may be a list such as "TERM,
    // COLORTERM, TMUX", which is no variable to look up.
    if (variable.apply == nullptr) continue;
    const std::string name(variable.name);
    if (const char* value = lookup(name.c_str()); value != nullptr && *value != '\0')
      variable.apply(line, value);
  }
}

// Written out by hand, unlike the option list in helpText: a new option in the table does not show
// up here by itself.
std::string usageText() {
  return "usage: walkerhunt [--window | --terminal] [--scale N] [--square-pixels]\n"
         "                  [--fullscreen] [--graphics MODE] [--mute] [--config FILE]\n"
         "                  [--keep] [--clip-seconds N] [--record FILE | --replay FILE]\n"
         "       walkerhunt [--window | --terminal] [--replay-last | --replay-best]\n"
         "       walkerhunt --headless --script FILE [--trace FILE] [--record FILE]\n"
         "                  [--screenshot N:FILE.png]... [--clip N-M:FILE.gif]...\n";
}

namespace {

constexpr std::array<Action, 4> kDirections = {Action::Left, Action::Right, Action::Up, Action::Down};

bool todaysDirections(const ActionBindings& bindings) {
  return std::all_of(kDirections.begin(), kDirections.end(),
                     [&](Action action) { return bindings.isDefault(action); });
}

// A table's text with the action's keys or buttons in place of its {ACTION} and {pad-ACTION};
// empty when one stands for an action without a key (the gamepad's pause by default).
std::string withBoundKeys(std::string_view text, const KeyBindings& keys, const PadBindings& pad) {
  std::string out;
  for (;;) {
    const auto open = text.find('{');
    const auto close = text.find('}', open);
    if (open == std::string_view::npos || close == std::string_view::npos) break;
    out.append(text.substr(0, open));
    std::string_view name = text.substr(open + 1, close - open - 1);
    text = text.substr(close + 1);
    const bool onPad = name.starts_with("pad-");
    if (onPad) name.remove_prefix(4);
    const auto action = actionNamed(name);
    const std::string bound = !action ? std::string() : onPad ? pad.shownOf(*action) : keys.shownOf(*action);
    // One action without a key empties the whole text, not just its own place, and keyRows then
    // leaves the row out.
    if (bound.empty()) return {};
    out += bound;
  }
  return out.append(text);
}

}  // namespace

std::vector<std::pair<std::string, std::string>> keyRows(const KeyBindings& keys, const PadBindings& pad) {
  std::vector<std::pair<std::string, std::string>> rows;
  for (const auto& key : playingKeys()) {
    const bool move = key.keys == "{move}", padMove = key.keys == "{pad-move}";
    if ((move && todaysDirections(keys)) || (padMove && todaysDirections(pad))) {
      rows.emplace_back(move ? "arrow keys" : "d-pad, stick", std::string(key.action));
    } else if (move || padMove) {
      const ActionBindings& bindings = move ? static_cast<const ActionBindings&>(keys) : pad;
      const std::string_view action = move ? key.action : "on a gamepad: move the craft";
      for (const Action direction : kDirections)
        if (!bindings.of(direction).empty())
          rows.emplace_back(bindings.shownOf(direction), std::string(action) + " " + std::string(actionName(direction)));
      // The rows above show buttons, so the stick, which moves the craft whatever the buttons are,
      // gets its own.
      if (padMove) rows.emplace_back("stick", std::string(key.action));
    } else if (std::string shown = withBoundKeys(key.keys, keys, pad); !shown.empty()) {
      rows.emplace_back(std::move(shown), withBoundKeys(key.action, keys, pad));
    }
  }
  return rows;
}

std::string helpText(const KeyBindings& bound, const PadBindings& pad) {
  std::vector<std::pair<std::string, std::string_view>> options;
  for (const auto& option : commandLineOptions()) {
    // Four spaces take the place of "-h, " so that the long names line up.
    std::string label = option.shortName.empty() ? "    " : std::string(option.shortName) + ", ";
    label += option.name;
    if (!option.argument.empty()) label.append(1, ' ').append(option.argument);
    options.emplace_back(label, option.summary);
  }
  // Has to be called here, since the local keyRows below hides the function. `keys` must also live
  // until the text is built, as the rows made from it view its strings.
  const auto keys = keyRows(bound, pad);
  std::vector<std::pair<std::string, std::string_view>> settings;
  for (const auto& option : commandLineOptions())
    if (option.setting)
      settings.emplace_back(std::string(option.settingName()) + " = " +
                                std::string(option.yesNo() ? "yes|no" : option.argument),
                            option.summary);
  std::vector<std::pair<std::string, std::string_view>> keyRows(keys.begin(), keys.end());
  settings.emplace_back("key-ACTION = KEY[, KEY...]", kKeySettingSummary);
  settings.emplace_back("pad-ACTION = BUTTON[, ...]", kPadSettingSummary);
  return usageText() +
         "\nA wireframe arcade game: shoot the walker before it wears down your shield.\n"
         "\nOptions:\n" + twoColumns(options) + "\nKeys:\n" + twoColumns(keyRows) +
         "\nSettings are read from ~/.config/walkerhunt/walkerhunt.conf ($XDG_CONFIG_HOME\n"
         "for ~/.config when set) or --config FILE, one 'key = value' a line:\n" +
         twoColumns(settings) +
         "The command line wins: --no-fullscreen or --fullscreen=no turns off what the\n"
         "file turned on, and so for each yes/no option.\n"
         "\nRecordings, screenshots and clips go where their FILE says.\n"
         "The manual page (man walkerhunt) tells the scripts, the exit statuses and the\n"
         "environment.\n";
}

}  // namespace wh
