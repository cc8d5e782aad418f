#pragma once
// SIGINT, SIGTERM and SIGHUP end the game like closing its window: the handler only notes
// the signal; the waits look at the note, at the latest a tenth of a second later. A second
// one takes the signal's default action.
#include <csignal>

namespace wh::sdl {

class StopSignals {
 public:
  StopSignals();   // installs the handlers
  ~StopSignals();  // puts back those found before
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  bool signalled() const;

 private:
  struct sigaction previous_[3];
};

}  // namespace wh::sdl
