#include "frontends/terminal/key_parser.hpp"

#include <array>
#include <utility>

#include "frontends/shared/key_bindings.hpp"

namespace wh::terminal {

namespace {

constexpr unsigned char kEscByte = 0x1b;

bool isParameter(unsigned char c) { return c >= 0x30 && c <= 0x3f; }
bool isIntermediate(unsigned char c) { return c >= 0x20 && c <= 0x2f; }
bool isFinal(unsigned char c) { return c >= 0x40 && c <= 0x7e; }

std::optional<Key> arrow(unsigned char final) {
  switch (final) {
    case 'A': return keys::kUp;
    case 'B': return keys::kDown;
    case 'C': return keys::kRight;
    case 'D': return keys::kLeft;
    case 'H': return keys::kHome;
    default: return std::nullopt;
  }
}

// The function keys' numbered sequences, ESC [ N ~ (xterm, rxvt, the Linux console).
std::optional<Key> numberedFunctionKey(const std::string& number) {
  static constexpr std::array<std::pair<const char*, int>, 12> kNumbers = {{
      {"11", 1}, {"12", 2}, {"13", 3}, {"14", 4}, {"15", 5}, {"17", 6},
      {"18", 7}, {"19", 8}, {"20", 9}, {"21", 10}, {"23", 11}, {"24", 12},
  }};
  for (const auto& [text, n] : kNumbers)
    if (number == text) return keyboard::functionKey(n);
  return std::nullopt;
}

}  // namespace

void KeyParser::feed(std::string_view bytes, double now, std::vector<Key>& out) {
  expire(now, out);
  now_ = now;
  for (char c : bytes) {
    byte(static_cast<unsigned char>(c), out);
    if (state_ != State::Ground) openedAt_ = now;
  }
}

void KeyParser::expire(double now, std::vector<Key>& out) {
  const std::optional<double> due = deadline();
  if (!due || now < *due) return;
  tail_ = Tail::None;
  if (state_ == State::Escape) {
    out.push_back(keys::kEsc);
    tail_ = Tail::AfterEscape;
  } else if (state_ == State::Csi && sequence_.empty() && !answer_) {
    tail_ = Tail::AfterCsi;
  }
  tailUntil_ = openedAt_ + kAnswerTimeout;
  state_ = State::Ground;
  sequence_.clear();
  answer_ = false;
}

std::optional<double> KeyParser::deadline() const {
  if (state_ == State::Ground) return std::nullopt;
  return openedAt_ + (awaitingAnswers(openedAt_) ? kAnswerTimeout : kEscTimeout);
}

void KeyParser::byte(unsigned char c, std::vector<Key>& out) {
  if (state_ != State::Csi) answer_ = false;  // only a CSI is taken for an answer's rest
  switch (state_) {
    case State::Ground:
      ground(c, out);
      return;
    case State::Escape:
      if (c == '[') {
        state_ = State::Csi;
      } else if (c == 'O') {
        state_ = State::Ss3;
      } else if (c == '_' || c == 'P' || c == ']' || c == '^' || c == 'X') {
        state_ = State::String;
      } else if (c == kEscByte) {
        out.push_back(keys::kEsc);  // the first ESC stood alone; the second opens anew
      } else if (now_ - openedAt_ >= kEscTimeout) {
        // Held for an answer, but no answer goes on like this: the ESC was the key.
        out.push_back(keys::kEsc);
        state_ = State::Ground;
        ground(c, out);
      } else {
        state_ = State::Ground;  // an Alt chord: nothing the game uses
      }
      return;
    case State::Csi:
    case State::Ss3:
      if (c == kEscByte) {  // broken off by a new ESC: drop the old, open the new
        sequence_.clear();
        state_ = State::Escape;
      } else if (isFinal(c) && !(state_ == State::Csi && c == '[' && sequence_.empty())) {
        finishSequence(c, out);
      } else if (isParameter(c) || isIntermediate(c) || c == '[') {
        // ESC [ [ A is the Linux console's F1: the second '[' is part of the sequence.
        sequence_.push_back(static_cast<char>(c));
        if (sequence_.size() > kMaxSequence) {
          sequence_.clear();
          state_ = State::Overlong;
        }
      } else {  // a control character inside a sequence: drop the sequence, keep the key
        sequence_.clear();
        state_ = State::Ground;
        ground(c, out);
      }
      return;
    case State::Overlong:  // as a sequence, but nothing of it kept
      if (c == kEscByte) {
        state_ = State::Escape;
      } else if (isFinal(c)) {
        state_ = State::Ground;
      } else if (!isParameter(c) && !isIntermediate(c)) {
        state_ = State::Ground;
        ground(c, out);
      }
      return;
    case State::String:
      if (c == kEscByte) state_ = State::StringEscape;
      if (c == 0x07) state_ = State::Ground;
      return;
    case State::StringEscape:  // ESC \ ends the string; any other ESC starts a sequence
      state_ = State::Escape;
      if (c == '\\') {
        state_ = State::Ground;
      } else {
        byte(c, out);
      }
      return;
  }
}

void KeyParser::finishSequence(unsigned char final, std::vector<Key>& out) {
  // The device attributes are the last answer the terminal gives.
  if (state_ == State::Csi && final == 'c' && sequence_.starts_with('?')) answersUntil_ = 0;
  // Arrows carry no intermediates; ESC [ [ A (console F1) is not an arrow either.
  bool plain = !answer_;
  answer_ = false;
  for (char c : sequence_) plain = plain && isParameter(static_cast<unsigned char>(c));
  if (plain) {
    // Home is ESC [ H or ESC O H, or ESC [ 1 ~ (ESC [ 7 ~ in rxvt); the arrows take no number.
    if (final == '~' && (sequence_ == "1" || sequence_ == "7")) out.push_back(keys::kHome);
    else if (final == '~' && numberedFunctionKey(sequence_)) out.push_back(*numberedFunctionKey(sequence_));
    // F1 to F4 are ESC O P to ESC O S (ESC [ R with numbers is a cursor report, never a key).
    else if (state_ == State::Ss3 && sequence_.empty() && final >= 'P' && final <= 'S')
      out.push_back(keyboard::functionKey(final - 'P' + 1));
    else if (auto key = arrow(final)) out.push_back(*key);
  } else if (sequence_ == "[" && final >= 'A' && final <= 'E') {
    out.push_back(keyboard::functionKey(final - 'A' + 1));  // the Linux console's F1 to F5
  }
  sequence_.clear();
  state_ = State::Ground;
}

// The rest of an answer whose ESC or ESC [ was given up on, by its first byte.
bool KeyParser::answerRest(unsigned char c) {
  const Tail tail = tail_;
  tail_ = Tail::None;
  if (tail == Tail::None || now_ >= tailUntil_) return false;
  if (tail == Tail::AfterEscape && c == '[') {
    state_ = State::Csi;
  } else if (tail == Tail::AfterEscape && (c == '_' || c == 'P')) {
    state_ = State::String;
  } else if (tail == Tail::AfterCsi && isParameter(c)) {
    state_ = State::Csi;
    sequence_.push_back(static_cast<char>(c));
  } else {
    return false;
  }
  answer_ = state_ == State::Csi;
  return true;
}

void KeyParser::ground(unsigned char c, std::vector<Key>& out) {
  if (answerRest(c)) return;
  const bool wasAfterCr = afterCr_;
  afterCr_ = false;
  if (c == kEscByte) {
    state_ = State::Escape;
  } else if (c == '\r') {
    out.push_back(keys::kEnter);
    afterCr_ = true;
  } else if (c == '\n') {
    if (!wasAfterCr) out.push_back(keys::kEnter);
  } else if (c == 0x7f || c == 0x08) {
    out.push_back(keys::kBackspace);
  } else if (c == '\t') {
    out.push_back(keyboard::kTab);
  } else if (c >= 0x20 && c < 0x7f) {
    out.emplace_back(1, static_cast<char>(c));
  }
  // Other control characters and the bytes of non-ASCII characters name no key of the game.
}

}  // namespace wh::terminal
