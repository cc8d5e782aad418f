#include <charconv>
#include <string>

#include "entries.hpp"
#include "run/script.hpp"

namespace wh::fuzz {
namespace {

// A script as the recorder would write it. Lines end in CR LF: the reader drops one CR, so
// a speed text that itself ends in CR comes back whole.
std::string write(const Script& script) {
  std::string out = "speed " + script.speed + "\r\n";
  char clock[32];
  const auto end = std::to_chars(clock, clock + sizeof clock, script.clock).ptr;
  out += "clock " + std::string(clock, end) + "\r\n";
  for (const auto& [poll, key] : script.keys)
    out += "key " + std::to_string(poll) + " " + keyName(key) + "\r\n";
  if (script.polls) out += "polls " + std::to_string(*script.polls) + "\r\n";
  return out;
}

bool same(const Script& a, const Script& b) {
  return a.speed == b.speed && a.clock == b.clock && a.keys == b.keys && a.polls == b.polls;
}

}  // namespace

void script(const std::uint8_t* data, std::size_t size) {
  const std::string_view in(reinterpret_cast<const char*>(data), size);
  Script parsed;
  try {
    parsed = parseScriptText(in);
  } catch (const ScriptError& error) {
    FUZZ_CHECK(error.line >= 1);
    return;
  }
  FUZZ_CHECK(parsed.clock >= 0.0 && parsed.clock < 86400.0);
  for (const auto& [poll, key] : parsed.keys) FUZZ_CHECK(poll >= 1 && !key.empty());
  // "polls 0": a recording of a game that ended before its first poll.
  if (parsed.polls) FUZZ_CHECK(*parsed.polls >= 0);
  // A speed text cannot hold a line break: the line it came from ended there.
  FUZZ_CHECK(parsed.speed.find('\n') == std::string::npos);

  const std::string again = write(parsed);
  Script reparsed;
  try {
    reparsed = parseScriptText(again);
  } catch (const ScriptError&) {
    fail("a script written back from a parsed one is rejected", __FILE__, __LINE__);
  }
  FUZZ_CHECK(same(parsed, reparsed));
}

}  // namespace wh::fuzz
