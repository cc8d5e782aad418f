// Reading a headless run's script.
#include "run/script.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

#include "machine/shortest_number.hpp"

namespace wh {
namespace {

// The message texts repeat by hand the ranges that parseScriptText and parseEnd check, so a
// changed check needs its message changed too. ScriptError puts the line number in front.
constexpr const char* kExpectDirective =
    "expected: speed TEXT, clock SECONDS, key N NAME, polls N or end HOW kills K frames F";
constexpr const char* kExpectSpeed = "expected: speed TEXT, with one blank before the text";
constexpr const char* kExpectClock = "expected: clock SECONDS, with 0 <= SECONDS < 86400";
constexpr const char* kExpectKey =
    "expected: key N NAME, with N a poll number from 1 and NAME esc, space, up, down, left, right, "
    "enter, backspace or one printable character";
constexpr const char* kExpectPolls = "expected: polls N, with N a whole number from 0";
constexpr const char* kExpectEnd =
    "expected: end HOW kills K frames F, with HOW esc, breakup, victory, cut or fault and K, F "
    "whole numbers from 0";
constexpr const char* kCutShort = "the recording was cut short: it has no end line";

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The words of a directive's line, up to a trailing comment: a '#' that begins a word.
// `keepHashAt` is the one word that may be '#' itself (a key name).
std::vector<std::string_view> words(std::string_view line, std::size_t keepHashAt) {
  // The words are views into the caller's text and copy nothing, so they must not outlive it.
  std::vector<std::string_view> result;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && isBlank(line[i])) ++i;
    // Blanks at the end of the line leave no word to take; without this stop, `word[0]` below
    // would read an empty view.
    if (i == line.size()) break;
    std::size_t end = i;
    while (end < line.size() && !isBlank(line[end])) ++end;
    const std::string_view word = line.substr(i, end - i);
    // With `keepHashAt` 2, `key 3 # # note` gives key, 3 and #: the first '#' is word 2 and stays,
    // the second begins the comment. A '#' inside a word never starts one.
    if (word[0] == '#' && result.size() != keepHashAt) break;
    result.push_back(word);
    i = end;
  }
  return result;
}

template <typename Number>
bool parseNumber(std::string_view text, Number& value) {
  // from_chars refuses leading blanks, a plus sign and a number too large for the type; comparing
  // `end` refuses trailing characters, as in `12x`.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

// Chosen over the template for a double, so the clock is read by readDecimal.
bool parseNumber(std::string_view text, double& value) {
  const std::optional<double> read = readDecimal(text);
  if (read) value = *read;
  return read.has_value();
}

// The format a script's first line names: kRecordingFormat and above for a recording that ends
// with its end line, 1 for older recordings and hand-written scripts.
int formatOf(std::string_view text) {
  constexpr std::string_view kHead = "# walkerhunt recording ";
  if (text.substr(0, kHead.size()) != kHead) return 1;
  // At most six digits are taken, so the number fits an int. The scan stops at the first other
  // character: the line Run::record writes has `2;` here and gives 2.
  std::size_t digits = kHead.size();
  while (digits < text.size() && digits < kHead.size() + 6 && text[digits] >= '0' && text[digits] <= '9') ++digits;
  int format = 1;
  // Without a digit the parse fails and leaves `format` at 1.
  parseNumber(text.substr(kHead.size(), digits - kHead.size()), format);
  return format;
}

// Takes the words of a line whose first is already known to be `end`; anything malformed gives
// nullopt, which the caller turns into kExpectEnd.
std::optional<GameResult> parseEnd(const std::vector<std::string_view>& w) {
  if (w.size() != 6 || w[2] != "kills" || w[4] != "frames") return std::nullopt;
  GameResult result;
  std::int64_t kills = 0;
  if (!parseNumber(w[3], kills) || kills < 0 || kills > 1'000'000 ||
      !parseNumber(w[5], result.frames) || result.frames < 0)
    return std::nullopt;
  result.kills = static_cast<int>(kills);
  // Closed is not accepted: Run::endRecording writes a closed run under Limit's name, or Victory's
  // if the battle was won.
  for (const Ending ending : {Ending::Esc, Ending::BreakUp, Ending::Victory, Ending::Limit, Ending::Fault}) {
    if (w[1] == endingName(ending)) {
      result.ending = ending;
      result.won = ending == Ending::Victory;
      return result;
    }
  }
  return std::nullopt;
}

// A script's lines, read in runs between the caller's turns.
class ScriptReader {
 public:
  explicit ScriptReader(std::string_view text)
      : text_(text), format_(formatOf(text)), recording_(format_ == kRecordingFormat),
        unfinished_(recording_ && !text.empty() && text.back() != '\n' && text.back() != '\r') {
    if (format_ > kRecordingFormat)
      throw ScriptError(1, "a recording of format " + std::to_string(format_) + ", newer than this walkerhunt reads (" +
                               std::to_string(kRecordingFormat) + ")");
  }

  // Reads the lines numbered below `stop`, or to the end; says whether lines are left. Out of
  // line, so that the page's instrumenting for its waits, which the caller's turns need, leaves
  // the reading itself as it is.
  [[gnu::noinline]] bool readBefore(int stop);

  Script finish() {
    if (recording_ && !script_.recorded) throw ScriptError(number_, kCutShort);
    return std::move(script_);
  }

 private:
  std::string_view text_;
  int format_;
  // A recording ends with a whole end line: one that stops inside a line before its end line
  // was cut short. The line named is its last. (Bytes after a whole end line are not a cut.)
  bool recording_;
  bool unfinished_;
  Script script_;
  bool haveSpeed_ = false, haveClock_ = false;
  int number_ = 0;
  std::size_t at_ = 0;
};

bool ScriptReader::readBefore(int stop) {
  // Lines end in LF, CR or CRLF alike.
  while (at_ < text_.size()) {
    if (number_ + 1 >= stop) return true;
    ++number_;
    std::size_t end = text_.find_first_of("\r\n", at_);
    if (end == std::string_view::npos) {
      end = text_.size();
      if (unfinished_ && !script_.recorded) throw ScriptError(number_, kCutShort);
    }
    const std::string_view line = text_.substr(at_, end - at_);
    at_ = end;
    if (at_ < text_.size() && text_[at_] == '\r') ++at_;
    if (at_ < text_.size() && text_[at_] == '\n') ++at_;
    if (line.size() > kMaxScriptLine)
      throw ScriptError(number_, "a line longer than " + std::to_string(kMaxScriptLine) + " characters");
    std::size_t start = 0;
    while (start < line.size() && isBlank(line[start])) ++start;
    if (start == line.size() || line[start] == '#') continue;
    const std::string_view rest = line.substr(start);
    if (script_.recorded) throw ScriptError(number_, "expected: nothing after the end line");

    if (rest.substr(0, 5) == "speed" && (rest.size() == 5 || isBlank(rest[5]))) {
      if (rest.size() < 6 || rest[5] != ' ') throw ScriptError(number_, kExpectSpeed);
      if (haveSpeed_) throw ScriptError(number_, "expected: one speed line only");
      script_.speed = std::string(rest.substr(6));
      haveSpeed_ = true;
      continue;
    }

    // Only a key line's name may be '#' itself; elsewhere a '#' word starts the comment.
    const bool keyLine = rest.substr(0, 3) == "key" && (rest.size() == 3 || isBlank(rest[3]));
    const auto w = words(rest, keyLine ? 2 : std::string_view::npos);
    if (w[0] == "clock") {
      double seconds = 0;
      if (w.size() != 2 || !parseNumber(w[1], seconds) || !(seconds >= 0.0 && seconds < 86400.0))
        throw ScriptError(number_, kExpectClock);
      if (haveClock_) throw ScriptError(number_, "expected: one clock line only");
      script_.clock = seconds;
      haveClock_ = true;
    } else if (w[0] == "key") {
      std::int64_t poll = 0;
      if (w.size() != 3 || !parseNumber(w[1], poll) || poll < 1) throw ScriptError(number_, kExpectKey);
      const auto key = keyFromName(w[2]);
      if (!key) throw ScriptError(number_, kExpectKey);
      script_.keys.emplace_back(poll, *key);
    } else if (w[0] == "polls") {
      std::int64_t polls = 0;
      if (w.size() != 2 || !parseNumber(w[1], polls) || polls < 0) throw ScriptError(number_, kExpectPolls);
      if (script_.polls) throw ScriptError(number_, "expected: one polls line only");
      script_.polls = polls;
    } else if (w[0] == "end") {
      script_.recorded = parseEnd(w);
      if (!script_.recorded) throw ScriptError(number_, kExpectEnd);
    } else {
      throw ScriptError(number_, kExpectDirective);
    }
  }
  return false;
}

}  // namespace

Script parseScriptText(std::string_view text, const std::function<void()>& meanwhile) {
  constexpr int kLinesBetweenTurns = 1024;
  ScriptReader reader(text);
  for (int stop = kLinesBetweenTurns; reader.readBefore(stop); stop += kLinesBetweenTurns)
    if (meanwhile) meanwhile();
  return reader.finish();
}

}  // namespace wh
