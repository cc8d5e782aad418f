#pragma once
// The machine behind the services: what a front end (headless, window, terminal) provides.
// Kept this narrow on purpose; everything else is shared code in Services.
#include <cstdint>
#include <string>

#include "machine/framebuffer.hpp"
#include "machine/keys.hpp"
#include "machine/screen_words.hpp"
#include "machine/service_watcher.hpp"

namespace wh {

class FrontEnd {
 public:
  virtual ~FrontEnd() = default;

  // Show this complete picture and hold it until the next call. The picture is the live
  // screen, valid only during the call: a front end keeps its own copy of what it shows.
  virtual void present(const Framebuffer& picture) = 0;

  // Move waiting input into the key buffer; never blocks. May throw ProgramEnd{Closed}.
  virtual void pumpEvents(KeyBuffer& keys) = 0;

  // Called by pollKey just before it takes poll number `poll` (counted from 1).
  virtual void beforePoll(std::int64_t poll, KeyBuffer& keys) { (void)poll; (void)keys; }

  // Block until at least one key waits (the input line). Throws ProgramEnd{Closed} on close.
  virtual void waitForInput(KeyBuffer& keys) = 0;

  // Monotonic seconds; only differences matter.
  virtual double monotonicSeconds() = 0;

  // Sleep until monotonicSeconds() reaches `deadline`, delivering input meanwhile. Never spins.
  virtual void sleepUntil(double deadline, KeyBuffer& keys) = 0;

  // Whole PC timer ticks since midnight, 0 .. kTicksPerDay-1.
  virtual std::int64_t ticksSinceMidnight() = 0;

  // Sleep until the tick count has moved on from `tick` (the next tick, or midnight).
  virtual void waitForNextTick(std::int64_t tick, KeyBuffer& keys) = 0;

  // Start a square-wave tone behind any still playing; returns at once.
  virtual void startTone(int frequency, double seconds) = 0;

  // The program works on for a while with nothing to show and nothing to wait for (a replay's
  // frames run unseen, or played to find a picture or the game's length), and says so now and
  // then: a front end whose host must have its turn meanwhile (the page's browser) takes it.
  virtual void busy() {}

  // The game is about to wait with what it presented last on the screen: a frame's pause, a
  // victory cycle's wait for the clock (the victory sequence's only kind of wait), or the
  // input line.
  virtual void waitBegins(Wait wait) { (void)wait; }

  // The screen's words changed: the input line as it stands after each key, the lines of the
  // screen between games, or nothing any more. Most front ends show only the picture.
  virtual void sayWords(const ScreenWords& words) { (void)words; }
  // A line about the run that stands outside the game's picture (a replay's frame and rate),
  // or empty for none. Most front ends show only the picture.
  virtual void sayStatus(const std::string& status) { (void)status; }

  // Whether a line written to standard error now would land in the display itself (a
  // terminal's): then it waits until the display is given back.
  virtual bool showsStandardError() { return false; }

  // endProgram: let queued tones finish, silence, restore the display. Idempotent.
  virtual void finish() = 0;

  // An output of the front end's own that was lost (the frame log): the line to report once
  // the display is restored; empty when nothing was lost.
  virtual std::string outputLost() const { return {}; }
};

}  // namespace wh
