/*
 * Plays a scripted game to its end in this process and turns what it wrote into data that tests
 * can query. runHeadless collects the trace text and the requested pictures while playGame runs,
 * then parses the trace line by line into a HeadlessRun. The lookups rely on the order of those
 * lines, start-up first and then frame n at index n, and throw when the event or picture asked for
 * is not there. The comparison helpers read fields and vertices through the same accessors and
 * report mismatches as gtest assertion results.
 */
#include "headless_run.hpp"

#include <iomanip>
#include <sstream>
#include <stdexcept>

#include "run/headless_front_end.hpp"
#include "run/script.hpp"
#include "run/play_game.hpp"

namespace wh::test {

HeadlessRun runHeadless(std::string_view scriptText, const std::vector<std::int64_t>& shots) {
  const Script script = parseScriptText(scriptText);
  HeadlessFrontEnd frontEnd;
  SessionOptions session;
  // The session keeps a pointer, so the script must live until playGame returns.
  session.script = &script;

  HeadlessRun run;
  for (const std::int64_t poll : shots) {
    // The poll is captured by value because each callback runs after this loop has ended; run is
    // captured by reference and outlives the game.
    session.screenshots.push_back({poll, [&run, poll](const Framebuffer& picture) {
                                     run.screenshots[poll] = picture;
                                   }});
  }
  StringSink out;
  session.trace = &out;
  const PlayedGame played = playGame(frontEnd, session);
  if (played.result) run.end = played.result->ending;
  run.fault = played.fault;
  // Only a game's own end or fault is a run the tests read.
  if (!played.result && !played.fault) throw std::runtime_error(played.problem);
  run.trace = out.text();
  std::istringstream lines(run.trace);
  for (std::string line; std::getline(lines, line);) run.lines.push_back(Json::parse(line));
  return run;
}

const Json& HeadlessRun::startup() const {
  if (lines.empty() || lines.front()["event"].string() != "startup")
    throw std::runtime_error("the trace has no start-up event");
  return lines.front();
}

const Json& HeadlessRun::frame(std::int64_t n) const {
  // Testing n >= 1 first keeps a negative n from wrapping to a huge index in the cast. With 7
  // lines, frames 1 to 6 can be found.
  if (n >= 1 && static_cast<std::size_t>(n) < lines.size()) {
    const Json& event = lines[static_cast<std::size_t>(n)];
    if (event["event"].string() == "frame" &&
        event["frame"].number() == static_cast<float>(n))
      return event;
  }
  throw std::runtime_error("the trace has no frame " + std::to_string(n));
}

// The pointers lead into lines, so they hold only while this run lives and its lines are
// unchanged.
std::vector<const Json*> HeadlessRun::frames() const {
  std::vector<const Json*> out;
  for (const Json& event : lines)
    if (event["event"].string() == "frame") out.push_back(&event);
  return out;
}

std::vector<const Json*> HeadlessRun::victoryCycles() const {
  std::vector<const Json*> out;
  for (const Json& event : lines)
    if (event["event"].string() == "victory") out.push_back(&event);
  return out;
}

const Framebuffer& HeadlessRun::screenshot(std::int64_t poll) const {
  const auto found = screenshots.find(poll);
  if (found == screenshots.end())
    throw std::runtime_error("no screenshot of poll " + std::to_string(poll));
  return found->second;
}

float vertexX(const Json& event, int i) {
  return event["vertices"][static_cast<std::size_t>(i)][0].number();
}
float vertexY(const Json& event, int i) {
  return event["vertices"][static_cast<std::size_t>(i)][1].number();
}
float vertexScale(const Json& event, int i) {
  return event["vertices"][static_cast<std::size_t>(i)][2].number();
}
float field(const Json& event, std::string_view name) { return event["state"][name].number(); }

}  // namespace wh::test

namespace wh::test {

std::string eventName(const Json& event) {
  const std::string& kind = event["event"].string();
  // Numbers are read as floats; without the cast, frame 12 would print as "12.000000".
  if (kind == "frame") return "frame " + std::to_string(static_cast<long long>(event["frame"].number()));
  if (kind == "victory")
    return "victory cycle " + std::to_string(static_cast<long long>(event["cycle"].number()));
  return kind;
}

::testing::AssertionResult stateIs(const Json& event,
                                   std::initializer_list<std::pair<const char*, float>> fields) {
  auto result = ::testing::AssertionSuccess();
  bool failed = false;
  std::ostringstream message;
  // Nine significant digits tell any two different floats apart, so an exact mismatch never prints
  // as two equal numbers.
  message << std::setprecision(9);
  // The loop goes on after a mismatch, so one failure lists every field that differs.
  for (const auto& [name, expected] : fields) {
    const float actual = field(event, name);
    if (actual != expected) {
      failed = true;
      message << eventName(event) << ": " << name << " is " << actual << ", expected " << expected
              << "\n";
    }
  }
  if (!failed) return result;
  return ::testing::AssertionFailure() << message.str();
}

::testing::AssertionResult vertexIs(const Json& event, int i, float x, float y, float scale) {
  const float ax = vertexX(event, i), ay = vertexY(event, i), as = vertexScale(event, i);
  if (ax == x && ay == y && as == scale) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << std::setprecision(9) << eventName(event) << ": vertex " << i << " is (" << ax << ", " << ay << ", " << as
         << "), expected (" << x << ", " << y << ", " << scale << ")";
}

}  // namespace wh::test
