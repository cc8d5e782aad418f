#pragma once
// One run of the game and its outputs, around the services: the poll limit of a replay, the
// recording, the screenshots and the trace's log. Front ends, main and the test harnesses use
// it; the game sees only the Services it holds.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "machine/frontend.hpp"
#include "machine/service_watcher.hpp"
#include "machine/services.hpp"

namespace wh {

class Run final : private ServiceWatcher {
 public:
  using SaveScreenshot = std::function<void(const Framebuffer&)>;

  // `spinPause` busy-waits every pause before its sleep, the classic way: a benchmark's
  // comparison, never a setting (WALKERHUNT_SPIN_PAUSE=1).
  explicit Run(FrontEnd& frontEnd, bool spinPause = false);
  ~Run() override;
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;

  Services& services() { return services_; }

  // Polls after the limit end the run with ProgramEnd{Limit} (a replay's `polls N`).
  void limitPolls(std::int64_t lastPoll) { pollLimit_ = lastPoll; }
  // Saves the picture the player sees in the frame of poll `poll`: the one held through that
  // frame's pause, or through the tick wait that came just before a victory cycle's poll.
  void requestScreenshot(std::int64_t poll, SaveScreenshot save);
  // Writes the game as a replayable script: the start-up clock reading, the speed line, and
  // every key taken with its poll number.
  void record(std::ostream* out);
  // Collects the random numbers and tones for a trace; null stops it.
  void logInto(ServiceLog* log) { services_.logInto(log); }
  // The run ended this way. A recording of a run cut short (a poll limit, a closed window, a
  // signal) ends with its `polls` line, so that its replay ends where the run did.
  void ended(EndKind how);
  // Saves, from the framebuffer as it stands, every screenshot whose poll has come but whose
  // picture was not yet held by a pause: call it when the run has ended, however it ended.
  // Saves each screenshot once.
  void savePendingScreenshots();

  // What the game came to: the line typed at the speed prompt (empty before it), and whether
  // the victory sequence began (its cycles wait for the clock, as play never does).
  const std::string& speedLine() const { return speedLine_; }
  bool reachedVictory() const { return reachedVictory_; }

 private:
  void polling(std::int64_t poll) override;
  void keyTaken(std::int64_t poll, const Key& key) override;
  void lineEntered(std::string_view line) override;
  void clockRead(double seconds) override;
  void shown(const Framebuffer& picture) override;
  void held(Hold how) override;
  void write(std::string_view line);

  std::unique_ptr<FrontEnd> spinner_;  // between the services and the front end, when spinning
  Services services_;
  std::int64_t pollLimit_ = -1;
  std::ostream* recording_ = nullptr;
  bool clockRecorded_ = false;
  Hold lastHold_ = Hold::Input;
  std::string speedLine_;
  bool reachedVictory_ = false;
  Framebuffer shown_{};  // the picture last shown, kept only while a screenshot waits
  std::vector<std::pair<std::int64_t, SaveScreenshot>> screenshots_;  // not yet due
  std::vector<SaveScreenshot> pending_;  // due, waiting for the next pause
};

}  // namespace wh
