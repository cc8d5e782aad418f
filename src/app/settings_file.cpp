// The settings file read line by line against the option table.
#include "app/settings_file.hpp"

#include <algorithm>
#include <cerrno>
#include <optional>

#include "app/user_folders.hpp"
#include "machine/number_conversion.hpp"
#include "system/text_file.hpp"
#include "system/user_messages.hpp"

namespace wh {
namespace {

// A settings file is a few lines; anything this large is not one.
constexpr std::size_t kMaxSettingsBytes = 1024 * 1024;
// The most of a bad line's text repeated in its message.
constexpr std::size_t kLongestQuote = 60;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// Text from the file quoted for a message: control characters shown as \xNN, so that no byte
// of the file can drive the terminal, and a long text cut short.
std::string quoted(std::string_view text) {
  std::string out(1, '\'');
  for (std::size_t i = 0; i < text.size() && i < kLongestQuote; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7f) {
      out += "\\x";
      appendHex(out, c, 2);
    } else {
      out += static_cast<char>(c);
    }
  }
  if (text.size() > kLongestQuote) out += "...";
  return out + "'";
}

const OptionSpec* findSetting(std::string_view key) {
  for (const auto& option : commandLineOptions())
    if (option.setting && option.settingName() == key) return &option;
  return nullptr;
}

// A key-ACTION or pad-ACTION line; nothing when `key` names no binding.
std::optional<std::string> applyBinding(std::string_view key, std::string_view value, CommandLine& line) {
  const bool onPad = key.starts_with("pad-");
  if (!onPad && !key.starts_with("key-")) return std::nullopt;
  const auto action = actionNamed(key.substr(4));
  if (!action) return std::nullopt;
  ActionBindings& bindings = onPad ? static_cast<ActionBindings&>(line.frontEndOptions.pad)
                                   : line.frontEndOptions.keys;
  const std::string_view what = onPad ? "button" : "key";
  const auto problem = bindings.bind(*action, value);
  using Kind = ActionBindings::Problem::Kind;
  switch (problem.kind) {
    case Kind::None:
      return std::string();
    case Kind::Empty:
      return std::string(key) + " takes one " + std::string(what) + " or more (" +
             (onPad ? "pad-fire = a, b" : "key-fire = Space, x") + "), not " + quoted(value);
    case Kind::Unknown:
      return std::string(key) + ": no " + std::string(what) + " is named " + quoted(problem.name);
    case Kind::Taken:
      return std::string(key) + ": " + quoted(problem.name) + " is bound to " +
             std::string(actionName(problem.other)) + " already";
    case Kind::LeavesNone:
      return std::string(key) + " would leave " + std::string(actionName(problem.other)) + " without a " +
             std::string(what);
  }
  return std::string();
}

// Applies one line; returns what is wrong with it, or nothing.
std::string applyLine(std::string_view text, CommandLine& line) {
  const auto equals = text.find('=');
  if (equals == std::string_view::npos) return "expected 'key = value', not " + quoted(text);
  const std::string_view key = trimmed(text.substr(0, equals));
  const std::string_view value = trimmed(text.substr(equals + 1));
  if (auto problem = applyBinding(key, value, line)) return *problem;
  const OptionSpec* option = findSetting(key);
  if (option == nullptr) return "unknown setting " + quoted(key);
  if (option->yesNo()) {
    const auto on = yesOrNo(value);
    if (!on) return std::string(key) + " takes yes or no, not " + quoted(value);
    option->turn(line, *on);
    return {};
  }
  if (!option->apply(line, value))
    return std::string(key) + " takes " + std::string(option->takes) + ", not " + quoted(value);
  return {};
}

}  // namespace

std::string usualSettingsPath(const std::function<const char*(const char*)>& lookup) {
  const std::string config = userFolder(lookup, "XDG_CONFIG_HOME", ".config", true).path;
  return config.empty() ? config : config + "/walkerhunt/walkerhunt.conf";
}

std::vector<std::string> applySettings(std::string_view text, std::string_view name,
                                       CommandLine& line) {
  std::vector<std::string> problems;
  // A byte order mark, which some editors put first, is no part of the first line.
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  int number = 0;
  while (!text.empty()) {
    ++number;
    // Lines end in LF, CRLF or CR alike.
    const auto end = std::min(text.find_first_of("\r\n"), text.size());
    std::string_view row = text.substr(0, end);
    text.remove_prefix(end);
    if (text.starts_with("\r\n")) text.remove_prefix(2);
    else if (!text.empty()) text.remove_prefix(1);
    if (const auto hash = row.find('#'); hash != std::string_view::npos) row = row.substr(0, hash);
    row = trimmed(row);
    if (row.empty()) continue;
    if (std::string problem = applyLine(row, line); !problem.empty())
      problems.push_back(messageLine(std::string(name) + ":" + std::to_string(number) + ": " + problem));
  }
  return problems;
}

std::vector<std::string> readSettings(const std::string& path, bool named, CommandLine& line) {
  std::string text;
  try {
    text = readTextFile(path, kMaxSettingsBytes);
  } catch (const TextFileError& error) {
    if (!named && error.error == ENOENT) return {};
    return {messageLine("cannot read the settings " + path + ": " + error.what())};
  }
  return applySettings(text, path, line);
}

}  // namespace wh
