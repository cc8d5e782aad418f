#pragma once
// Turns the bytes a terminal sends into the game's keys. Pure: no I/O, time passed in.
//
// Arrows come as ESC [ A or ESC O A, with or without parameters (ESC [ 1 ; 5 A for Ctrl-Up);
// a lone ESC is the Esc key once nothing has followed it for kEscTimeout seconds, and
// ESC ESC is an Esc key followed by whatever the second ESC starts. Sequences may arrive split
// across reads. Sequences the game has no use for (function keys, Alt chords) are dropped,
// and so are the terminal's answers to the game's questions whenever they come: a device
// attributes or window report (ESC [ ? 6 4 ; 4 c, however long) and a string (ESC _ ... ESC \,
// ESC P, ESC ], ESC ^ and ESC X, an OSC also ending on BEL). Tab and the unmodified function
// keys F1 to F12 come as keys of their own (keyboard::kTab, keyboard::functionKey) for the
// player's bindings.
//
// An answer may come in parts further apart than kEscTimeout. While one may still come
// (awaitAnswers), an open sequence waits kAnswerTimeout for its next byte, and a lone ESC so
// held is the Esc key as soon as a byte follows that no answer starts with. Whenever an ESC
// or ESC [ was given up on, what follows it within kAnswerTimeout in the shape of an answer's
// rest ([ ? 6 2 ; 4 c or a string after an ESC, ? 6 2 ; 4 c or 4 ; 6 0 0 ; 9 6 0 t after an
// ESC [) is dropped too, never typed.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "machine/keys.hpp"

namespace wh::terminal {

class KeyParser {
 public:
  static constexpr double kEscTimeout = 0.040;
  // As long as the game waits for the terminal's answers at start-up.
  static constexpr double kAnswerTimeout = 1.0;
  // A sequence runs on this long at most: longer ones are dropped, up to their final byte.
  static constexpr std::size_t kMaxSequence = 32;

  // Bytes that arrived at time `now` (seconds, any monotonic origin). Keys finished by them
  // are appended to `out`, after any key the passing of time has finished first.
  void feed(std::string_view bytes, double now, std::vector<Key>& out);

  // Resolves a sequence left unfinished since kEscTimeout before `now`: a lone ESC becomes
  // the Esc key, a broken-off sequence is dropped.
  void expire(double now, std::vector<Key>& out);

  // When expire() next has something to do, or nothing while no sequence is open.
  std::optional<double> deadline() const;

  // The terminal's answers may still come until `until` (seconds, as `now`), unless its
  // device attributes, the last answer, come first.
  void awaitAnswers(double until) { answersUntil_ = until; }
  bool awaitingAnswers(double now) const { return now < answersUntil_; }

 private:
  enum class State { Ground, Escape, Csi, Ss3, Overlong, String, StringEscape };
  // What an ESC or ESC [ given up on leaves: the rest of an answer may follow.
  enum class Tail { None, AfterEscape, AfterCsi };

  void byte(unsigned char c, std::vector<Key>& out);
  void ground(unsigned char c, std::vector<Key>& out);
  bool answerRest(unsigned char c);
  void finishSequence(unsigned char final, std::vector<Key>& out);

  State state_ = State::Ground;
  std::string sequence_;  // the bytes of the open sequence after ESC
  double openedAt_ = 0;   // arrival of the last byte of the open sequence
  double now_ = 0;        // arrival of the bytes being read
  double answersUntil_ = 0;
  bool answer_ = false;   // the open sequence is the rest of an answer: never a key
  Tail tail_ = Tail::None;
  double tailUntil_ = 0;
  bool afterCr_ = false;  // a LF right after a CR is the same Enter
};

}  // namespace wh::terminal
