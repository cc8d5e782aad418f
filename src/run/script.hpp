#pragma once
// A headless run's script: the speed line, the start-up clock, keys by poll number, a poll limit.
//   speed TEXT      the line typed at the speed prompt, Enter appended (default "1")
//   clock SECONDS   the clock reading at start-up (default 43200)
//   key N NAME      a key waiting in the buffer when the N-th pollKey is made
//   polls N         end the run after the N-th poll
//   end HOW kills K frames F
//                   how the recorded game ended (esc, breakup, victory, cut or fault), its
//                   kills and frames; nothing follows it
// One directive a line; '#' starts a comment. The recorder writes the same format, with
// kRecordingFormatLine first: a script that begins so must end with its end line and a line
// end, or it was cut short and is refused.
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "machine/keys.hpp"
#include "run/game_result.hpp"

namespace wh {

// The first line of a recording, with the format's number; older recordings have none.
inline constexpr int kRecordingFormat = 2;
inline constexpr std::string_view kRecordingFormatLine = "# walkerhunt recording 2";

struct Script {
  std::string speed = "1";
  double clock = 43200.0;
  std::vector<std::pair<std::int64_t, Key>> keys;  // in the order written
  std::optional<std::int64_t> polls;
  // The end line: `ending` is Limit for a run cut short, Victory (`won`) once the battle was won.
  std::optional<GameResult> recorded;
};

// A script's limits: a line, and the whole file.
inline constexpr std::size_t kMaxScriptLine = 4096;
inline constexpr std::size_t kMaxScriptBytes = 16 * 1024 * 1024;

struct ScriptError : std::runtime_error {
  // `line` 0 is about the script as a whole.
  ScriptError(int line, const std::string& what)
      : std::runtime_error(line > 0 ? "line " + std::to_string(line) + ": " + what : what), line(line) {}
  int line;
};

// Throws ScriptError naming the first malformed line and what was expected there. Lines end in
// LF, CR or CRLF. `meanwhile`, when given, is called every thousand lines or so (the page gives
// the browser its turn).
Script parseScriptText(std::string_view text, const std::function<void()>& meanwhile = {});

// Reads and parses the script file at `path`, which may be a pipe. Throws ScriptError, or
// std::runtime_error when the file cannot be read ("cannot read the script PATH: reason"), or
// ReadStopped when a stop signal comes while a pipe is waited for.
Script readScriptFile(const std::string& path);

}  // namespace wh
