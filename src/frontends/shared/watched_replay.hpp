#pragma once
// A recorded game watched in the window or the terminal, under the player's ReplayControls:
// the run feeds the recording (Run::feed) exactly as the headless replay takes it, while this
// front end keeps the keyboard to itself, keeps the pace and the clock's ticks at the chosen
// rate, holds the game while paused and shows meanwhile the pictures of the frames stepped to,
// from the recording played again with no pauses (replay_seek.hpp). To play on from a frame behind the live
// run's, or to start over, it throws ReplayRestart: the watcher then starts a new run that
// runs with no pauses and shows nothing until that frame; meanwhile it sounds nothing, says
// no new status and asks the front end below for the keyboard only every few frames. Esc
// stops the watching as a run cut short (Ending::Limit), so that the end screen follows;
// closing the window quits.
#include <cstdint>

#include "frontends/shared/replay_controls.hpp"
#include "machine/program_end.hpp"
#include "run/script.hpp"
#include "run/wrapping_front_end.hpp"

namespace wh {

struct ReplayRestart : ControlFlowEnd {
  explicit ReplayRestart(std::int64_t from) : poll(from) {}
  std::int64_t poll;  // the frame to play on from, 0 for the start
};

class WatchedReplay final : public WrappingFrontEnd {
 public:
  // Plays on at the pace of the game from frame `from` (0: from the start), the frames before
  // it with no pauses and unseen.
  WatchedReplay(FrontEnd& inner, const Script& script, ReplayControls& controls, std::int64_t from);
  // The status line goes with the watching: the end screen has none.
  ~WatchedReplay() override { WrappingFrontEnd::sayStatus(""); }
  WatchedReplay(const WatchedReplay&) = delete;
  WatchedReplay& operator=(const WatchedReplay&) = delete;

  void present(const Framebuffer& picture) override;
  void pumpEvents(KeyBuffer& keys) override;
  void beforePoll(std::int64_t poll, KeyBuffer& keys) override;
  void waitForInput(KeyBuffer& keys) override;
  double monotonicSeconds() override;
  std::int64_t ticksSinceMidnight() override;
  void sleepUntil(double deadline, KeyBuffer& keys) override;
  void waitForNextTick(std::int64_t tick, KeyBuffer& keys) override;
  void startTone(int frequency, double seconds) override;

  // Running unseen to the frame to play on from.
  bool forwarding() const { return controls_.live() < from_; }

 private:
  // The keyboard's keys while running unseen: taken every few frames.
  void pumpWhileForwarding();
  // The keyboard's keys, taken from `typed_` and carried out.
  void obey();
  // While paused: waits for the keys, showing the frames stepped to.
  void holdWhilePaused();
  // The game's clock runs at the rate: from `base_` real seconds, `virtualBase_` game seconds.
  void rebase();
  // The game's ticks when the front end's clock says `realTick`, before rounding down.
  double virtualTicksAt(std::int64_t realTick) const;

  const Script& script_;
  ReplayControls& controls_;
  std::int64_t from_;
  KeyBuffer typed_;  // the keyboard's, never the game's
  Framebuffer held_{};  // the game's last picture while it runs unseen
  double rate_ = 1.0;   // as the clock was based
  double base_ = 0.0;
  double virtualBase_ = 0.0;
  std::int64_t tickBase_ = 0;  // the front end's tick, and the game's then
  double virtualTickBase_ = 0.0;
  bool shownStepped_ = false;  // the display shows a stepped frame, not the live run's
  int framesSincePump_ = 0;    // while running unseen
};

}  // namespace wh
