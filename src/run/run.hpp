#pragma once
// One run of the game and its outputs, around the services: the poll limit of a replay, the
// recording, the screenshots and the trace. Front ends, main and the test harnesses use it; the
// game sees only the Services it holds and tells it what happens through its GameWatcher.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/game_watcher.hpp"
#include "game/world.hpp"
#include "machine/frontend.hpp"
#include "machine/service_watcher.hpp"
#include "machine/services.hpp"
#include "run/game_result.hpp"
#include "run/script.hpp"
#include "run/script_feed.hpp"
#include "system/text_sink.hpp"

namespace wh {

class TraceWriter;

class Run final : private ServiceWatcher, private GameWatcher {
 public:
  using SaveScreenshot = std::function<void(const Framebuffer&)>;
  using SeePicture = std::function<void(std::int64_t poll, const Framebuffer&)>;

  explicit Run(FrontEnd& frontEnd);
  ~Run() override;
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;

  Services& services() { return services_; }
  const Services& services() const { return services_; }

  // Polls after the limit end the run with ProgramEnd{Ending::Limit} (a replay's `polls N`).
  void limitPolls(std::int64_t lastPoll) { pollLimit_ = lastPoll; }
  // `stopRequested` (none when null) is asked between two polls: true ends the run with
  // ProgramEnd{Ending::Closed}, as closing the window does (a stop signal).
  void stopWhen(bool (*stopRequested)()) { stopRequested_ = stopRequested; }
  // Plays `script` in place of the player, the mirror of record(): its start-up clock, its
  // speed line, its keys at their polls, and its `polls` line as the limit (run/script_feed.hpp).
  void feed(const Script& script);
  // Types `line` at the speed prompt ahead of the player's keys (the last game's answer).
  void typeAhead(std::string line) { feed_.typeAhead(std::move(line)); }
  // Saves the picture the player sees in the frame of poll `poll`: the one held through that
  // frame's pause, or through the tick wait that came just before a victory cycle's poll.
  void requestScreenshot(std::int64_t poll, SaveScreenshot save);
  // `see` hears the picture of every poll's frame, as a screenshot of it would be taken.
  void followPictures(SeePicture see) { pictures_ = std::move(see); }
  // Writes the game as a replayable script: its format line, the start-up clock reading, the
  // speed line, every key taken with its poll number and, once the game has ended, its end.
  void record(TextSink* out);
  // Writes the game's trace (run/trace.hpp).
  void trace(TextSink* out);
  // Plays the game in `world` from start-up to its end, and ends the recording with how it
  // ended: a run cut short (a poll limit, a closed window, a signal, a failure) with its
  // `polls` line first, so that its replay ends where the run did. Returns what the game came
  // to; a Fault or a failure is thrown on once the recording has its end.
  GameResult play(World& world);
  // `polled` hears the number of every poll taken, once its key is recorded.
  void followPolls(std::function<void(std::int64_t poll)> polled) { polled_ = std::move(polled); }
  // `watcher` (none when null) hears the game event by event, after the trace and the recording.
  void watch(GameWatcher* watcher) { watcher_ = watcher; }
  // The lines that would end the recording if the run were cut short now.
  std::string cutShortLines() const;
  // Saves, from the framebuffer as it stands, every screenshot whose poll has come but whose
  // picture was not yet held by a pause: call it when the run has ended, however it ended.
  // Saves each screenshot once.
  void savePendingScreenshots();

  // What the game came to: as play returned it, or after a Fault its kills and frames.
  const GameResult& result() const { return result_; }

  // The line typed at the speed prompt (empty before it).
  const std::string& speedLine() const { return speedLine_; }
  // The game so far as a script that replays it to the last poll taken: its start-up clock,
  // its speed line and its keys. None before the prompt's line was entered.
  std::optional<Script> scriptSoFar() const;

 private:
  void polling(std::int64_t poll) override;
  void keyTaken(std::int64_t poll, const Key& key) override;
  void lineEntered(std::string_view line) override;
  void clockRead(double seconds) override;
  void shown(const Framebuffer& picture) override;
  void waitBegins(Wait wait) override;
  void startedUp(float clock, const World& world) override;
  void frameBegins(std::int64_t frame) override;
  void frameEnded(std::int64_t frame, const World& world, std::optional<Ending> ending) override;
  void victoryCycleEnded(std::int64_t cycle, const Key& key) override;
  void write(std::string_view line);
  void endRecording(Ending ending);

  ScriptFeed feed_;                    // between the services and the front end
  Services services_;
  std::int64_t pollLimit_ = -1;
  bool (*stopRequested_)() = nullptr;
  TextSink* recording_ = nullptr;
  bool clockRecorded_ = false;
  Wait lastWait_ = Wait::Input;
  std::unique_ptr<TraceWriter> trace_;
  std::function<void(std::int64_t poll)> polled_;
  GameWatcher* watcher_ = nullptr;
  std::string speedLine_;
  Script sofar_;  // the clock and the keys taken so far
  const World* world_ = nullptr;  // while the game plays
  std::int64_t frame_ = 0;
  GameResult result_;
  Framebuffer shown_{};  // the picture last shown, kept only while a screenshot waits
  std::vector<std::pair<std::int64_t, SaveScreenshot>> screenshots_;  // not yet due
  std::vector<SaveScreenshot> pending_;  // due, waiting for the next pause
  SeePicture pictures_;
  std::int64_t picturePoll_ = 0;  // the poll whose picture the next pause holds, if any
};

}  // namespace wh
