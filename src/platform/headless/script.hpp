#pragma once
// A headless run's script: the speed line, the start-up clock, keys by poll number, a poll limit.
//   speed TEXT      the line typed at the speed prompt, Enter appended (default "1")
//   clock SECONDS   the clock reading at start-up (default 43200)
//   key N NAME      a key waiting in the buffer when the N-th pollKey is made
//   polls N         end the run after the N-th poll
// One directive a line; '#' starts a comment. The recorder writes the same format.
#include <cstdint>
#include <istream>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/keys.hpp"

namespace wh {

struct Script {
  std::string speed = "1";
  double clock = 43200.0;
  std::vector<std::pair<std::int64_t, Key>> keys;  // in the order written
  std::optional<std::int64_t> polls;
};

struct ScriptError : std::runtime_error {
  ScriptError(int line, const std::string& what)
      : std::runtime_error("line " + std::to_string(line) + ": " + what), line(line) {}
  int line;
};

// Throws ScriptError naming the first malformed line and what was expected there.
Script parseScript(std::istream& in);

}  // namespace wh
