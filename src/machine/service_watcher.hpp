#pragma once
// What the run around the game sees of the services' work: one narrow hook, through which a
// Run keeps its recording, its screenshots and its poll limit, and a log for its trace. The game never
// sees it; every method does nothing unless overridden.
#include <cstdint>
#include <string_view>
#include <vector>

#include "machine/framebuffer.hpp"
#include "machine/keys.hpp"

namespace wh {

// What the game waits through with the picture it showed last on the screen: a frame's
// pause, a victory cycle's wait for the clock, or the input line.
enum class Wait { Pause, TickWait, Input };

class ServiceWatcher {
 public:
  virtual ~ServiceWatcher() = default;

  // The keyboard is about to be polled for the `poll`-th time (from 1); may end the run.
  virtual void polling(std::int64_t poll) { (void)poll; }
  // What that poll took; empty when no key waited.
  virtual void keyTaken(std::int64_t poll, const Key& key) { (void)poll; (void)key; }
  // The line typed at the prompt, Enter not included.
  virtual void lineEntered(std::string_view line) { (void)line; }
  virtual void clockRead(double seconds) { (void)seconds; }
  // A picture went to the front end; valid only during the call.
  virtual void shown(const Framebuffer& picture) { (void)picture; }
  // The services wait, the picture shown last on the screen until the next one.
  virtual void waitBegins(Wait wait) { (void)wait; }
};

struct ToneRecord {
  int frequency;
  float duration;  // in ticks, as the game passed it
  bool operator==(const ToneRecord&) const = default;
};

// The random numbers and tones since the last clear: what a trace writes for each event.
// Kept apart from the watcher: a victory cycle draws over a thousand numbers.
struct ServiceLog {
  std::vector<float> draws;
  std::vector<ToneRecord> tones;
  void clear() {
    draws.clear();
    tones.clear();
  }
};

}  // namespace wh
